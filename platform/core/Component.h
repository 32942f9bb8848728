// Components: an owner destroys what it owns; names are looked up without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/ClassInfo.h"
#include "platform/core/Object.h"
#include "platform/core/Types.h"

enum class TComponentStateKind { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateKind>;

// Names compare without regard to case (ASCII letters; names are ASCII identifiers).
bool SameText(std::string_view a, std::string_view b);

struct TNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const;
};
struct TSameName {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return SameText(a, b); }
};

class TComponent : public TObject {
  DECLARE_CLASS_INFO()

 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  virtual void SetName(const std::string& name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  int ComponentIndex() const;
  TComponent* FindComponent(std::string_view name) const;

  TComponentState ComponentState() const { return state_; }
  bool IsDesigning() const { return state_.Contains(TComponentStateKind::csDesigning); }
  bool IsReading() const { return state_.Contains(TComponentStateKind::csReading); }
  bool IsLoading() const { return state_.Contains(TComponentStateKind::csLoading); }
  bool IsDestroying() const { return state_.Contains(TComponentStateKind::csDestroying); }
  // Marks this component and what it owns as shown in a form designer.
  virtual void SetDesigning(bool value);
  void SetReading(bool value);
  void SetLoading(bool value);

  // Called once the layout that created the component has been read completely.
  virtual void Loaded();

  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

 protected:
  // Told when a component that this one may refer to is going away.
  virtual void Notification(TComponent* component, bool removing);
  void FreeNotification(TComponent* component);

 private:
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  TComponent* owner_ = nullptr;
  std::string name_;
  int tag_ = 0;
  TComponentState state_;
  std::vector<TComponent*> components_;
  // The named ones among components_, so that a layout of many components loads in linear time.
  std::unordered_map<std::string, TComponent*, TNameHash, TSameName> names_;
  std::vector<TComponent*> free_notifies_;
};
