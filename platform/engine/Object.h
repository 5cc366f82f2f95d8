// Base of every engine object (nodes, components, assets) and the weak handle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace plat {

class Engine;

class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // Unique per engine, rising in creation order; 0 until registered.
    uint64_t id() const { return id_; }
    virtual const std::string& name() const { return name_; }
    // Renaming a registered object moves it in its engine's index by name.
    virtual void setName(const std::string& name);
    // True once destroyed (immediately or at the end of the frame).
    bool isDestroyed() const { return destroyed_; }
    // Destroy was asked and waits for the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }
    Engine* engine() const { return engine_; }

protected:
    Object() = default;
    // Copies only the name: a clone is a new object.
    Object(const Object& o) : std::enable_shared_from_this<Object>(), name_(o.name_) {}
    Object& operator=(const Object&) = delete;

private:
    friend class Engine;
    friend class Node;
    std::string name_;
    uint64_t id_ = 0;
    Engine* engine_ = nullptr;
    bool destroyed_ = false;
    bool destroyPending_ = false;
};

// Weak reference to an engine object. Reads as none once the object is
// destroyed. Keep these across frames, never raw pointers.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    // An object without a shared owner (not made by the engine) gives none.
    Handle(T* p) {
        if (p && !p->isDestroyed())
            if (auto sp = static_cast<Object*>(p)->weak_from_this().lock()) {
                ptr_ = std::static_pointer_cast<T>(sp);
                raw_ = p;
            }
    }
    Handle(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& o) : ptr_(o.weak()), raw_(o.get()) {}

    // The object, or nullptr when it is gone. Valid for the current call only.
    // Engine objects live on the main thread: while the owner count is not zero
    // the object is there, so no lock (two atomic writes) is needed to read it.
    T* get() const { return raw_ && !ptr_.expired() && !raw_->isDestroyed() ? raw_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        ptr_.reset();
        raw_ = nullptr;
    }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    // Handle to a subclass, or none when the object is not one.
    template <class U>
    Handle<U> as() const {
        auto p = ptr_.lock();
        if (!p || p->isDestroyed()) return {};
        return Handle<U>(std::dynamic_pointer_cast<U>(p));
    }

private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace plat
