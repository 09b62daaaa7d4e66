#pragma once
// A value or an error message, for decoders whose failures are expected outcomes (bad stored
// text) rather than programming errors.
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace eng {

template <class T> class Result {
  public:
    Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
    static Result Fail(std::string message) { return Result(std::in_place_index<1>, std::move(message)); }

    bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Throws std::logic_error when called on a failure: reading a value that is not there is a bug.
    T& value() & {
        if (!ok()) throw std::logic_error("Result::value() on a failure: " + error());
        return std::get<0>(v_);
    }
    const T& value() const& {
        if (!ok()) throw std::logic_error("Result::value() on a failure: " + error());
        return std::get<0>(v_);
    }
    T&& value() && {
        if (!ok()) throw std::logic_error("Result::value() on a failure: " + error());
        return std::get<0>(std::move(v_));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // Empty on success.
    const std::string& error() const {
        static const std::string none;
        return ok() ? none : std::get<1>(v_);
    }

  private:
    template <std::size_t I, class A> Result(std::in_place_index_t<I> i, A&& a) : v_(i, std::forward<A>(a)) {}
    std::variant<T, std::string> v_;
};

} // namespace eng
