// A card page of class T made as the program makes it (the creation handler runs), and removed
// after the test with the idle handler its supporter left behind.
#pragma once

#include <gtest/gtest.h>

#include "platform/controls/Forms.h"
#include "setupctrls/Register.h"

template <class T>
class CardPageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSetupCtrls();
    Application->CreateForm(page);
  }
  void TearDown() override {
    delete page;
    Application->SetOnIdle(TIdleEvent());
  }
  T* page = nullptr;
};
