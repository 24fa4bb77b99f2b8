#pragma once
// A process-wide slot that a window (or a later start-up step) fills: a typed function that, called while it is
// empty, tells the user which part of the program is missing and gives the result's default (nothing drawn, false,
// an empty text), so that an unfilled slot is never passed over in silence. An empty slot tells once, not once
// per item of a redraw; filling or emptying it again arms the report anew.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace shell {

// Tells the user (platform::TellUser) that the named slot is empty: the prompt line that says a part is missing, then
// the slot's name. Gives the text told.
std::string ReportEmptySlot(const std::string& name);

// The report of one missing part: tells once (ReportEmptySlot) until it is armed again, which its owner does
// whenever the part is filled or emptied. Slots, the point input's view and waiter and the editor's command
// table report through it.
class MissingPart {
public:
    explicit MissingPart(std::string name) : name_(std::move(name)) {}
    // A copy is a part filled anew: it has told nothing yet.
    MissingPart(const MissingPart& other) : name_(other.name_) {}
    MissingPart& operator=(const MissingPart& other)
    {
        name_ = other.name_;
        told_ = false;
        return *this;
    }
    const std::string& name() const { return name_; }
    void tell() const
    {
        if (told_) return;
        told_ = true;
        ReportEmptySlot(name_);
    }
    void rearm() { told_ = false; }

private:
    std::string name_;
    mutable bool told_ = false;
};

template <class Sig> class Slot;

template <class R, class... A> class Slot<R(A...)> {
public:
    using Function = std::function<R(A...)>;

    explicit Slot(const char* name) : missing_(name) {}
    Slot(const Slot&) = default;
    Slot& operator=(const Slot&) = default;
    // Fills the slot (a lambda, a function, another std::function); nullptr empties it.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Slot> &&
                                                std::is_constructible_v<Function, F&&>>>
    Slot& operator=(F&& f)
    {
        fn_ = Function(std::forward<F>(f));
        missing_.rearm();
        return *this;
    }
    Slot& operator=(std::nullptr_t)
    {
        fn_ = nullptr;
        missing_.rearm();
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    // What is installed, to keep and put back around a temporary replacement.
    const Function& function() const { return fn_; }
    const char* name() const { return missing_.name().c_str(); }
    // True when filled; an empty slot tells (as a call does) and gives false, for callers that have work of their
    // own to skip.
    bool ready() const
    {
        if (fn_) return true;
        missing_.tell();
        return false;
    }

    R operator()(A... args) const
    {
        if (!fn_) {
            missing_.tell();
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        return fn_(std::forward<A>(args)...);
    }

private:
    MissingPart missing_;
    Function fn_;
};

} // namespace shell
