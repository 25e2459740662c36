#pragma once
// Every stand-in for a part of the program that is not there yet carries the
// tag KVL_STANDIN in a comment saying what replaces it. An entry point that
// cannot do its work yet answers with this text (where it reports a text), so
// its answer is never taken for a real failure.
inline constexpr char kNotAvailableText[] = "not available";
