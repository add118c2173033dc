#pragma once
// A vector of pointers that owns the objects pointed to: removing an entry
// or destroying the vector destroys the object. Growth and bounds as Vector;
// its failure is "SPtrVector: out of memory". Not thread-safe.

#include <memory>

#include "Templates/Vector.h"

inline constexpr FixedException kSPtrVectorOutOfMemory{u"SPtrVector: out of memory"};

template <class T>
class SPtrVector {
public:
    SPtrVector() = default;
    ~SPtrVector() { Clear(); }
    SPtrVector(const SPtrVector&) = delete;
    SPtrVector& operator=(const SPtrVector&) = delete;

    std::size_t Size() const { return _items.Size(); }
    std::size_t Capacity() const { return _items.Capacity(); }
    T* operator[](std::size_t i) const { return _items[i]; }

    // Takes the object. On failure err holds "SPtrVector: out of memory",
    // the vector is unchanged and item still owns the object.
    void Append(std::unique_ptr<T>& item, ErrorHolder& err) { Insert(Size(), item, err); }
    void Insert(std::size_t pos, std::unique_ptr<T>& item, ErrorHolder& err) {
        Assert(pos <= _items.Size());
        ErrorHolder grow;
        _items.Insert(pos, item.get(), grow);
        if (grow) {
            RaiseFixedError(err, kSPtrVectorOutOfMemory);
            return;
        }
        item.release();
    }
    // Destroys the object at pos, which must be less than Size().
    void Remove(std::size_t pos) {
        T* item = _items[pos];
        _items.Remove(pos);
        delete item;
    }
    // Hands the object at pos to the caller and removes its entry.
    std::unique_ptr<T> Detach(std::size_t pos) {
        std::unique_ptr<T> item(_items[pos]);
        _items.Remove(pos);
        return item;
    }
    void Clear() {
        while (Size() > 0)
            Remove(Size() - 1);
    }

private:
    Vector<T*> _items;
};
