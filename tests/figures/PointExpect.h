/*
 * Compares two points coordinate by coordinate, so that a failure names the coordinate that
 * differs.
 */
#pragma once
// Two points equal to 1e-9 in x and in y.
#include <gtest/gtest.h>

#include "core/Cmplx.h"

// Each argument is evaluated once, into a local copy, and do-while makes the macro a single
// statement.
#define EXPECT_NEAR_POINT(a, b)                                                                               \
    do {                                                                                                      \
        const Ccmplx a_ = (a), b_ = (b);                                                                      \
        EXPECT_NEAR(a_.x, b_.x, 1e-9);                                                                        \
        EXPECT_NEAR(a_.y, b_.y, 1e-9);                                                                        \
    } while (0)
