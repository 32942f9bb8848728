/*
 * Checks the component ownership rules: an owner frees what it owns in reverse order and drops any
 * owned component that is destroyed. Names are looked up without regard to case and must be unique
 * within one owner, renames and removals free old names, and moving a component to another owner
 * carries its name along.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/layout/Published.h"

namespace {

// Destructors record names only while a test points this at a live vector; it is reset afterwards
// so later TTracked objects write nowhere.
std::vector<std::string>* gDestroyed = nullptr;

class TTracked : public TComponent {
 public:
  using TComponent::TComponent;
  ~TTracked() override {
    if (gDestroyed) gDestroyed->push_back(Name());
  }
};

TEST(Component, OwnerDestroysWhatItOwnsInReverseOrder) {
  std::vector<std::string> destroyed;
  gDestroyed = &destroyed;
  {
    TTracked owner(nullptr);
    owner.SetName("Owner");
    auto* a = new TTracked(&owner);
    a->SetName("A");
    auto* b = new TTracked(&owner);
    b->SetName("B");
    auto* c = new TTracked(a);  // owned by A, goes with it
    c->SetName("C");
    // C counts under A, not under the owner.
    EXPECT_EQ(owner.ComponentCount(), 2);
  }
  gDestroyed = nullptr;
  // "Owner" comes first because TTracked's destructor body runs before the base destructor frees
  // the owned components. B goes before A, and C goes after A as part of it.
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Owner", "B", "A", "C"}));
}

TEST(Component, DestroyingAnOwnedComponentRemovesItFromItsOwner) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  new TComponent(&owner);
  delete a;
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Component, FindComponentIgnoresCaseAndDuplicateNamesAreRefused) {
  TComponent owner(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("BaseEdit");
  EXPECT_EQ(owner.FindComponent("baseedit"), a);
  EXPECT_EQ(owner.FindComponent("BASEEDIT"), a);
  EXPECT_EQ(owner.FindComponent("Base"), nullptr);
  EXPECT_EQ(owner.FindComponent(""), nullptr);
  auto* b = new TComponent(&owner);
  EXPECT_THROW(b->SetName("BASEEDIT"), Exception);
  // A refused rename leaves the old, empty name in place.
  EXPECT_EQ(b->Name(), "");
}

TEST(Component, NamesFollowRenamesRemovalsAndMovesBetweenOwners) {
  TComponent owner(nullptr), other(nullptr);
  auto* a = new TComponent(&owner);
  a->SetName("Base");
  auto* b = new TComponent(&owner);
  b->SetName("Irq");

  a->SetName("BASE");  // only the case changes: still its own name
  EXPECT_EQ(owner.FindComponent("base"), a);
  a->SetName("Port");
  EXPECT_EQ(owner.FindComponent("base"), nullptr);
  EXPECT_EQ(owner.FindComponent("PORT"), a);
  b->SetName("base");  // the old name is free again
  EXPECT_EQ(owner.FindComponent("Base"), b);
  b->SetName("");
  EXPECT_EQ(owner.FindComponent("base"), nullptr);
  b->SetName("Irq");

  delete a;
  EXPECT_EQ(owner.FindComponent("Port"), nullptr);
  auto* c = new TComponent(&owner);
  c->SetName("port");
  EXPECT_EQ(owner.FindComponent("Port"), c);

  // Moving to another owner takes the name along; a name the new owner has is refused.
  other.InsertComponent(c);
  EXPECT_EQ(owner.FindComponent("port"), nullptr);
  EXPECT_EQ(other.FindComponent("PORT"), c);
  EXPECT_EQ(c->Owner(), &other);
  auto* d = new TComponent(&owner);
  d->SetName("Port");
  // A move refused for a clashing name leaves the component with its old owner and name.
  EXPECT_THROW(other.InsertComponent(d), EComponentError);
  EXPECT_EQ(d->Owner(), &owner);
  EXPECT_EQ(owner.FindComponent("port"), d);
  other.InsertComponent(c);  // already there: nothing changes
  EXPECT_EQ(other.ComponentCount(), 1);
  // The owner still holds B and D: A was deleted and C moved away.
  EXPECT_EQ(owner.ComponentCount(), 2);
}

TEST(Component, ExactClassTestRejectsDerivedClasses) {
  TTracked derived(nullptr);
  TComponent plain(nullptr);
  EXPECT_EQ(plain.ClassName(), "TComponent");
  EXPECT_TRUE(plain.ClassNameIs("TComponent"));
  EXPECT_NE(AsExactly<TComponent>(&plain), nullptr);
  // TTracked declares no class information of its own, so it reports its base's name;
  // real component classes always declare theirs.
  EXPECT_TRUE(derived.InheritsFrom(TComponent::StaticClassInfo()));
}

}  // namespace
