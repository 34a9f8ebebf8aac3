#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tolvane {

// A failure the user must be told about, in words that name the file (and
// line) or the box concerned and say what is wrong.
struct Error {
    std::string message;
};

// A value or an Error. Operations that read files or check input return one.
template <class T>
class Result {
public:
    Result(T value)
        : state_(std::move(value))
    {
    }
    Result(Error error)
        : state_(std::move(error))
    {
    }

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(state_); }
    T& value() { return std::get<T>(state_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

// The outcome of an operation that returns nothing but may fail.
class Status {
public:
    Status() = default;
    Status(Error error)
        : error_(std::move(error))
        , failed_(true)
    {
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }

private:
    Error error_;
    bool failed_ = false;
};

} // namespace tolvane
