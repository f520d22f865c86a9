// Helpers shared by the payment-slip tests: bank registration and message matching.
#pragma once

#include "boleto/Cobranca.h"
#include "boleto/RegrasBanco.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace boleto::teste {

class TesteBoleto : public ::testing::Test {
protected:
  void SetUp() override { RegistrarBancos(); }
};

// The message of the rtl::Exception that f raises, or a note that it raised none.
inline std::string MensagemDe(const std::function<void()> &f) {
  try {
    f();
  } catch (const rtl::Exception &e) {
    return e.message();
  }
  return "(nenhuma exceção)";
}

} // namespace boleto::teste
