// A fixed-size array of N elements stored in place (a ship's five weapon slots).
#pragma once

template <typename T, int N>
class StaticArray {
    static_assert(N > 0, "a static array holds at least one element");

public:
    T items[N] = {};

    // No bounds check: an index outside 0..N-1 is the caller's error.
    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    static constexpr int Size() { return N; }
};
