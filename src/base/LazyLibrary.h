#pragma once

#include "Error.h"

#include <QString>

#include <atomic>
#include <dlfcn.h>
#include <mutex>

// A shared library loaded on its first use instead of at the program's start, so that what
// only some commands need (the sound, the calendar files) costs a start nothing. It stays
// loaded once loaded.
class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : soname_(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The address of the function name. Throws Error when the library or the name is missing.
    void* Symbol(const char* name) const {
        std::call_once(loaded_, [this] {
            handle_ = dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
            if (!handle_) failure_ = QString::fromLocal8Bit(dlerror());
        });
        if (!handle_)
            throw Error(Error::FileNotFound,
                        QStringLiteral("The library %1 cannot be loaded: %2").arg(QLatin1String(soname_), failure_));
        void* address = dlsym(handle_, name);
        if (!address)
            throw Error(Error::FileNotFound,
                        QStringLiteral("The library %1 has no %2.").arg(QLatin1String(soname_), QLatin1String(name)));
        return address;
    }

private:
    const char* soname_;
    mutable std::once_flag loaded_;
    mutable void* handle_ = nullptr;
    mutable QString failure_;
};

// One function of a LazyLibrary, called as the function itself: declared with the function's
// own type (decltype of its declaration, which does not link it), it looks the name up on its
// first call.
template <typename Signature>
class LazyFunction;

template <typename R, typename... Args>
class LazyFunction<R(Args...)> {
public:
    using Pointer = R (*)(Args...);

    LazyFunction(const LazyLibrary& library, const char* name) : library_(library), name_(name) {}

    R operator()(Args... args) const { return Get()(args...); }
    operator Pointer() const { return Get(); }

    Pointer Get() const {
        Pointer function = function_.load(std::memory_order_acquire);
        if (!function) {
            function = reinterpret_cast<Pointer>(library_.Symbol(name_));
            function_.store(function, std::memory_order_release);
        }
        return function;
    }

private:
    const LazyLibrary& library_;
    const char* name_;
    mutable std::atomic<Pointer> function_{nullptr};
};
