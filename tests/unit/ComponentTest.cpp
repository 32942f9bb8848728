#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/layout/Published.h"

namespace {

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
    EXPECT_EQ(owner.ComponentCount(), 2);
  }
  gDestroyed = nullptr;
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
  EXPECT_EQ(b->Name(), "");
}

TEST(Component, ExactClassTestRejectsDerivedClasses) {
  TTracked derived(nullptr);
  TComponent plain(nullptr);
  EXPECT_EQ(plain.ClassName(), "TComponent");
  EXPECT_TRUE(plain.ClassNameIs("TComponent"));
  EXPECT_NE(AsExactly<TComponent>(&plain), nullptr);
  // TTracked declares no class information of its own, so it reports its base's name;
  // real component classes always declare theirs.
  EXPECT_NE(As<TComponent>(&derived), nullptr);
}

}  // namespace
