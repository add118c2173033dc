#pragma once
// A counted reference to a shared representation: copies share it, and a
// holder that is about to change it first makes its own copy with Clone.
// The count is not atomic: a representation stays on one thread.

#include <new>
#include <utility>

#include "Base/Exception.h"

inline constexpr FixedException kRefPtrCloneFailed{
    u"RefPtr::Clone: not enough memory to clone a refcouned object"};

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* value) : _rep(value ? new Rep{1, value} : nullptr) {}
    ~RefPtr() { Drop(); }
    RefPtr(const RefPtr& other) : _rep(other._rep) {
        if (_rep)
            ++_rep->count;
    }
    RefPtr& operator=(const RefPtr& other) {
        RefPtr copy(other);
        std::swap(_rep, copy._rep);
        return *this;
    }

    T* Get() const { return _rep ? _rep->value : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool IsShared() const { return _rep && _rep->count > 1; }

    // Gives this holder a representation of its own when it shares one.
    // On failure err holds the RefPtr::Clone error and nothing changes.
    void Clone(ErrorHolder& err) {
        if (!IsShared())
            return;
        T* copy = new (std::nothrow) T(*_rep->value);
        Rep* rep = copy ? new (std::nothrow) Rep{1, copy} : nullptr;
        if (!rep) {
            delete copy;
            RaiseFixedError(err, kRefPtrCloneFailed);
            return;
        }
        Drop();
        _rep = rep;
    }

private:
    struct Rep {
        long count;
        T* value;
    };
    void Drop() {
        if (_rep && --_rep->count == 0) {
            delete _rep->value;
            delete _rep;
        }
        _rep = nullptr;
    }
    Rep* _rep = nullptr;
};
