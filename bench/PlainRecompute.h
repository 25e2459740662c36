#pragma once
// The yardsticks for the recompute benchmarks: the same two figures (a
// chain of midpoints, each halfway along a segment between the two points
// before it, and a fan of parallels to one side through one dragged point)
// recomputed the plain way, without anything of ours:
// - an object engine: objects on the heap in the order they were made, each
//   with a virtual update that reads its masters through pointers, the
//   dirty rectangle grown by each one visited; its first move after a change
//   first finds the dependants and lists them in the order they were made;
// - a flat sweep: the same values in arrays laid out in visit order.
// Both map the world onto the benchmark's sheet the same fixed way.
#include <memory>
#include <vector>

namespace plain {

struct Vec2 {
    double x = 0;
    double y = 0;
};

struct Rect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
    void Grow(const Rect& r);
};

// The rectangle of pixels that covers the world box of a and b.
Rect ScreenRect(const Vec2& a, const Vec2& b);

class Object {
public:
    virtual ~Object() = default;
    virtual void Update() {}
    virtual Rect Bounds() const = 0;

    std::vector<Object*> dependants;
    unsigned visitMark = 0;
};

class Point : public Object {
public:
    Rect Bounds() const override { return ScreenRect(at, at); }
    Vec2 at;
};

class TwoPointObject : public Object {
public:
    Rect Bounds() const override { return ScreenRect(a, b); }
    Vec2 a;
    Vec2 b;
};

// The scene's objects in the order they were made; the first is dragged
// (the first free point of the chain, the through point of the fan).
struct Engine {
    std::vector<std::unique_ptr<Object>> objects;
    Point* dragged = nullptr;
    std::vector<Object*> plan; // the dependants of the dragged one, in visit order
    int dependants = 0;

    // Finds the dependants and puts them in the order they were made.
    void MakePlan();
    // Moves the dragged point and updates the plan in order; the dirty area.
    Rect Move(const Vec2& to);
    // As the first move after any change of the figure: the plan made again.
    Rect FirstMove(const Vec2& to);
};

void MakeMidpointChain(Engine& e, int n);
void MakeParallelFan(Engine& e, int n);

// The same figures as flat arrays in visit order.
struct MidpointSweep {
    std::vector<Vec2> points; // the two free points, then the midpoints
    std::vector<Vec2> segmentA;
    std::vector<Vec2> segmentB;
    explicit MidpointSweep(int n);
    Rect Move(const Vec2& to); // the second free point moves
};

struct ParallelSweep {
    Vec2 sideA;
    Vec2 sideB{2, 1};
    Vec2 through{0, 3};
    std::vector<Vec2> lineA;
    std::vector<Vec2> lineB;
    explicit ParallelSweep(int n);
    Rect Move(const Vec2& to);
};

// Dependant i of the object engine's plan: its two points (a point: twice).
void DependantPoints(const Engine& e, int i, Vec2& first, Vec2& second);

} // namespace plain
