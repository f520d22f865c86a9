// Fixture of the tests that read what the binding units register at load: the registries emptied,
// then every unit loaded for the test and unloaded after it.
#pragma once

#include "platform/soap/Registries.h"
#include "services/soap/BindingUnits.h"

#include <gtest/gtest.h>

namespace partners_test {

class UnitsLoaded : public ::testing::Test {
protected:
  void SetUp() override {
    soap::ReleaseRegistries();
    binding::InitializeUnits();
  }
  void TearDown() override { binding::FinalizeUnits(); }
};

} // namespace partners_test
