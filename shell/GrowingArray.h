// The game's own dynamic array: almost every list in the program is one. Elements live by
// value in storage of `capacity` slots; the first `count` are in use. Adding to a full array
// doubles it, removal moves the last element into the hole, and users read items[i],
// count and capacity directly (no bounds check).
#pragma once

#include <algorithm>

template <typename T>
class GrowingArray {
public:
    T* items = nullptr;
    int capacity = 0;
    int count = 0;
    // Clear asks for raw-byte copies of the storage; see CopyElements.
    bool elementwiseCopy = true;

    GrowingArray() = default;

    GrowingArray(const GrowingArray& source) { CopyFrom(source); }

    GrowingArray& operator=(const GrowingArray& source)
    {
        if (this == &source) return *this;
        // Copy into fresh storage before freeing ours: the source may be one of our own
        // elements (an array of arrays), which freeing first would destroy.
        GrowingArray copy(source);
        FreeStorage();
        items = copy.items;
        capacity = copy.capacity;
        count = copy.count;
        elementwiseCopy = copy.elementwiseCopy;
        copy.items = nullptr;
        copy.capacity = 0;
        copy.count = 0;
        return *this;
    }

    ~GrowingArray() { FreeStorage(); }

    // Gives a fresh array storage for `newCapacity` elements; count is kept. On an array
    // that already holds storage it reallocates and keeps the elements that fit.
    void Init(int newCapacity)
    {
        elementwiseCopy = true;
        if (items) {
            Reserve(newCapacity);
            return;
        }
        if (newCapacity <= 0) return;
        items = new T[newCapacity];
        capacity = newCapacity;
    }

    void Add(const T& element)
    {
        if (count + 1 > capacity) {
            // The element may live in the storage about to be freed.
            const T value = element;
            Reserve(2 * (count + 1));
            items[count] = value;
        } else {
            items[count] = element;
        }
        ++count;
    }

    void InsertFirst(const T& element)
    {
        const T value = element;
        if (count >= capacity) Reserve(capacity > 0 ? 2 * capacity : 2);
        for (int i = count - 1; i >= 0; --i) items[i + 1] = items[i];
        items[0] = value;
        ++count;
    }

    // Removes the first element equal to value; the last element takes its place.
    void RemoveCyclic(const T& value)
    {
        const int i = Find(value);
        if (i < 0) return;
        if (i != count - 1) items[i] = items[count - 1];
        --count;
    }

    int Find(const T& value) const
    {
        const T* const first = items;
        const T* const last = items + count;
        const T* const found = std::find(first, last, value);
        return found == last ? -1 : static_cast<int>(found - first);
    }

    // Reallocates to newCapacity slots, keeping the elements at their indexes. Shrinking
    // below count drops the elements that no longer fit; 0 leaves the array without storage.
    void Reserve(int newCapacity)
    {
        T* fresh = nullptr;
        int kept = 0;
        if (newCapacity > 0) {
            fresh = new T[newCapacity];
            kept = count < newCapacity ? count : newCapacity;
            if (kept > capacity) kept = capacity;
            if (items) CopyElements(fresh, items, kept, elementwiseCopy);
        } else {
            newCapacity = 0;
        }
        delete[] items;
        items = fresh;
        capacity = newCapacity;
        count = kept;
    }

    T& operator[](int i) { return items[i]; }
    const T& operator[](int i) const { return items[i]; }
    T* begin() { return items; }
    T* end() { return items + count; }
    const T* begin() const { return items; }
    const T* end() const { return items + count; }

private:
    // A clear elementwiseCopy flag asks for a bulk copy of the bytes. That is only a valid
    // copy of a trivially copyable type, and for such a type element assignment is exactly
    // that byte copy (the compiler turns it into one block move), so both modes copy here
    // through assignment and strings or nested arrays are always copied deeply.
    static void CopyElements(T* to, const T* from, int n, bool /*elementwise*/) { std::copy_n(from, n, to); }

    void CopyFrom(const GrowingArray& source)
    {
        if (source.capacity > 0) {
            items = new T[source.capacity];
            capacity = source.capacity;
            CopyElements(items, source.items, source.count, source.elementwiseCopy);
            count = source.count;
        }
        elementwiseCopy = source.elementwiseCopy;
    }

    void FreeStorage()
    {
        delete[] items;
        items = nullptr;
        capacity = 0;
        count = 0;
        elementwiseCopy = true;
    }
};
