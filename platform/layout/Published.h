// Declares a class's published properties, in declared order, with their defaults:
//
//   const TClassInfo& TThing::StaticClassInfo() {
//     static const TClassInfo info = MakeClassInfo<TThing, TGraphicControl>("TThing", [](auto& b) {
//       b.Boolean("Closed", &TThing::SetClosed, false);
//     });
//     return info;
//   }
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/core/Strings.h"
#include "platform/core/Types.h"
#include "platform/layout/LayoutValue.h"

class TPicture;

namespace published {

[[noreturn]] void Fail(const std::string& detail);
const char* KindName(TLayoutValue::Kind kind);
void Expect(const TLayoutValue& v, TLayoutValue::Kind kind, const std::string& what);
int ToInt(const TLayoutValue& v, long long min, long long max);
bool ToBool(const TLayoutValue& v);
int ToOrdinal(const TLayoutValue& v, const std::vector<const char*>& names);
std::uint32_t ToSetBits(const TLayoutValue& v, const std::vector<const char*>& names);
TColor ToColor(const TLayoutValue& v);
std::string ColorText(TColor c);
TStringList ToStrings(const TLayoutValue& v);
// A control's place and size: within reach of the window system's coordinates (left + width
// cannot overflow), and no larger than a bitmap may be, since a control is painted through one.
int ToPosition(const TLayoutValue& v);
// A side of at most the limit less `reserved`, the part of the outer size that is not client.
int ToSide(const TLayoutValue& v, int reserved = 0);
void CheckArea(long long width, long long height);
// Loads a picture from a compiled-in resource named by the value.
void LoadPictureResource(const TLayoutValue& v, TPicture& picture);
std::string SetText(std::uint32_t bits, const std::vector<const char*>& names);

// The name of a member as the class declares it ("Exit2Click" of &TMainForm::Exit2Click), read
// from the compiler's name of this function, which spells out its template argument.
template <auto Member>
constexpr std::string_view MemberName() {
  const std::string_view self = __PRETTY_FUNCTION__;
  const std::size_t end = self.find_first_of(";]", self.find("Member = "));
  const std::size_t begin = self.rfind("::", end) + 2;
  return self.substr(begin, end - begin);
}

}  // namespace published

template <class C>
class TClassBuilder {
 public:
  explicit TClassBuilder(TClassInfo& info) : info_(info) {}

  TClassBuilder& Integer(const char* name, void (C::*set)(int), int def, long long min = -2147483648LL,
                         long long max = 2147483647LL) {
    return Add(name, "Integer", std::to_string(def), [set, min, max](C* c, const TLayoutValue& v, TLoadContext&) {
      (c->*set)(published::ToInt(v, min, max));
    });
  }
  TClassBuilder& Boolean(const char* name, void (C::*set)(bool), bool def) {
    return Add(name, "Boolean", def ? "True" : "False",
               [set](C* c, const TLayoutValue& v, TLoadContext&) { (c->*set)(published::ToBool(v)); });
  }
  TClassBuilder& String(const char* name, void (C::*set)(const std::string&), const std::string& def = "") {
    return Add(name, "String", def, [set](C* c, const TLayoutValue& v, TLoadContext&) {
      published::Expect(v, TLayoutValue::Kind::String, "a string");
      (c->*set)(v.Text);
    });
  }
  TClassBuilder& Color(const char* name, void (C::*set)(TColor), TColor def) {
    return Add(name, "TColor", published::ColorText(def),
               [set](C* c, const TLayoutValue& v, TLoadContext&) { (c->*set)(published::ToColor(v)); });
  }
  template <class E>
  TClassBuilder& Enum(const char* name, const char* type, void (C::*set)(E), const std::vector<const char*>& names,
                      E def) {
    return Add(name, type, names.at(static_cast<std::size_t>(def)),
               [set, names](C* c, const TLayoutValue& v, TLoadContext&) {
                 (c->*set)(static_cast<E>(published::ToOrdinal(v, names)));
               });
  }
  template <class E>
  TClassBuilder& Set(const char* name, const char* type, void (C::*set)(TSet<E>), const std::vector<const char*>& names,
                     TSet<E> def) {
    return Add(name, type, published::SetText(def.Bits(), names),
               [set, names](C* c, const TLayoutValue& v, TLoadContext&) {
                 (c->*set)(TSet<E>::FromBits(published::ToSetBits(v, names)));
               });
  }
  TClassBuilder& Strings(const char* name, void (C::*set)(const TStrings&)) {
    return Add(name, "TStrings", "", [set](C* c, const TLayoutValue& v, TLoadContext&) {
      TStringList list = published::ToStrings(v);
      (c->*set)(list);
    });
  }
  TClassBuilder& Picture(const char* name, TPicture& (C::*get)()) {
    return Add(name, "TPicture", "", [get](C* c, const TLayoutValue& v, TLoadContext&) {
      published::LoadPictureResource(v, (c->*get)());
    });
  }
  // A reference to another component of the layout, resolved once the whole file is read.
  template <class K, class T>
  TClassBuilder& Reference(const char* name, void (K::*set)(T*)) {
    static_assert(std::is_base_of_v<K, C>);
    return Add(name, ClassNameOf<T>().c_str(), "", [set](C* c, const TLayoutValue& v, TLoadContext& ctx) {
      published::Expect(v, TLayoutValue::Kind::Identifier, "a component name");
      ctx.AddFixup(v.Text, T::StaticClassInfo(), [c, set](TComponent* found) { (c->*set)(static_cast<T*>(found)); });
    });
  }
  // An event, bound to a published method of the layout's root by the method's name.
  template <class K, class Sig>
  TClassBuilder& Event(const char* name, void (K::*set)(const TMethod<Sig>&)) {
    static_assert(std::is_base_of_v<K, C>);
    return Add(name, "event", "", [set, name](C* c, const TLayoutValue& v, TLoadContext& ctx) {
      published::Expect(v, TLayoutValue::Kind::Identifier, "a method name");
      const TMethodEntry* m = ctx.FindMethod(v.Text);
      if (!m) published::Fail("the form has no method '" + v.Text + "'");
      if (m->Signature != std::type_index(typeid(Sig)))
        published::Fail("method '" + v.Text + "' does not fit event " + name);
      (c->*set)(std::any_cast<TMethod<Sig>>(m->Bind(ctx.Root())));
    });
  }
  // Published methods of a form class, for events to be bound to by name: each is known by the
  // name it has in the class, so the name a layout uses cannot drift from the method it binds.
  template <auto... Methods>
  TClassBuilder& PublishedMethods() {
    (AddMethod<Methods>(), ...);
    return *this;
  }
  // Any other property: the setter converts the layout value itself.
  TClassBuilder& Custom(const char* name, const char* type, const std::string& def,
                        std::function<void(C*, const TLayoutValue&, TLoadContext&)> set) {
    return Add(name, type, def, std::move(set));
  }

 private:
  template <class M>
  struct MethodSignature;
  template <class R, class K, class... A>
  struct MethodSignature<R (K::*)(A...)> {
    using type = R(A...);
  };

  template <auto Method>
  void AddMethod() {
    using Sig = typename MethodSignature<decltype(Method)>::type;
    constexpr std::string_view name = published::MemberName<Method>();
    static_assert(!name.empty() && name.find_first_of(" :&<>()") == std::string_view::npos,
                  "the compiler spells member pointers in a way MemberName does not read");
    info_.AddMethod(TMethodEntry{std::string(name), std::type_index(typeid(Sig)),
                                 [](TObject* owner) -> std::any {
                                   return TMethod<Sig>::template Of<Method>(static_cast<C*>(owner));
                                 }});
  }

  TClassBuilder& Add(const char* name, const char* type, const std::string& def,
                     std::function<void(C*, const TLayoutValue&, TLoadContext&)> set) {
    info_.AddProperty(TPropInfo{name, type, def, [set = std::move(set)](TObject* o, const TLayoutValue& v,
                                                                         TLoadContext& ctx) {
                                  set(static_cast<C*>(o), v, ctx);
                                }});
    return *this;
  }

  TClassInfo& info_;
};

// The information of class C (core/ClassInfo.h) with its published properties and methods, which
// `fill` declares through a TClassBuilder<C>.
template <class C, class Parent, class Fill>
TClassInfo MakeClassInfo(const char* name, Fill fill) {
  TClassInfo info = NewClassInfo<C, Parent>(name);
  TClassBuilder<C> builder(info);
  fill(builder);
  return info;
}
