// Events are (object, method) pairs. An unassigned event is skipped when raised.
#pragma once

#include <functional>
#include <memory>
#include <utility>

class TObject;

template <class Signature>
class TMethod;

template <class R, class... Args>
class TMethod<R(Args...)> {
 public:
  TMethod() = default;

  // Binds a member function of an object: TMethod<void(TObject*)>::Of<&TForm1::Click>(form).
  template <auto Method, class C>
  static TMethod Of(C* object) {
    TMethod m;
    m.data_ = object;
    m.thunk_ = [](void* self, const std::shared_ptr<Fn>&, Args... args) -> R {
      return (static_cast<C*>(self)->*Method)(std::forward<Args>(args)...);
    };
    return m;
  }

  // Binds any callable; `object` (may be null) is the event's object part.
  static TMethod FromFunction(std::function<R(Args...)> fn, void* object = nullptr) {
    TMethod m;
    m.data_ = object;
    m.fn_ = std::make_shared<Fn>(std::move(fn));
    m.thunk_ = [](void*, const std::shared_ptr<Fn>& f, Args... args) -> R { return (*f)(std::forward<Args>(args)...); };
    return m;
  }

  explicit operator bool() const { return thunk_ != nullptr; }
  void* Data() const { return data_; }

  R operator()(Args... args) const { return thunk_(data_, fn_, std::forward<Args>(args)...); }

  friend bool operator==(const TMethod& a, const TMethod& b) {
    return a.data_ == b.data_ && a.thunk_ == b.thunk_ && a.fn_ == b.fn_;
  }

 private:
  using Fn = std::function<R(Args...)>;
  void* data_ = nullptr;
  std::shared_ptr<Fn> fn_;
  R (*thunk_)(void*, const std::shared_ptr<Fn>&, Args...) = nullptr;
};

using TNotifyEvent = TMethod<void(TObject* Sender)>;

// Raises an event when it is assigned; an unassigned one is skipped.
template <class R, class... Args, class... Given>
void Raise(const TMethod<R(Args...)>& event, Given&&... args) {
  if (event) event(std::forward<Given>(args)...);
}
