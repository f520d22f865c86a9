// Fixture of the search dialogs' tests: a recording server attached as "Data_Base", a message recorder
// and a small pick list that the server can filter by the bound search text.
#pragma once

#include "platform/bde/Errors.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/rtl/Convert.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class PesquisaFixture : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
  }
  void TearDown() override {
    vcl::setModalHook({});
    db.Close();
  }

  // Runs `call` (which shows `dialog` modally) with `inside` run while the dialog is up; the dialog is
  // cancelled afterwards unless `inside` ended it.
  template <class Call>
  auto whileShown(vcl::TForm *dialog, vcl::TControlBase *cancel, const std::function<void()> &inside, Call &&call) {
    vcl::setModalHook([&](vcl::TForm &f) {
      if (&f != dialog)
        return;
      inside();
      if (dialog->Modal() && dialog->ModalResult() == vcl::mrNone)
        cancel->Click();
    });
    return call();
  }

  bde::test::FakeServer server;
  bde::TDatabase db;
  vcl::MessageRecorder boxes;
};

// Codes 1 to 4 with their names.
inline bde::test::FakeResult Cadastro() {
  using bde::test::FakeValue;
  bde::test::FakeResult r;
  r.columns = {"Código", "NOME"};
  const char *names[] = {"ALFA", "BETA", "GAMA", "DELTA"};
  for (int i = 0; i < 4; ++i)
    r.rows.push_back({FakeValue::Int(i + 1), FakeValue::Text(names[i])});
  return r;
}

// The pick list narrowed to the names that contain the bound text, without regard to case.
inline bde::test::FakeResult FilteringCadastro(const bde::test::FakeCall &call) {
  bde::test::FakeResult all = Cadastro();
  auto it = call.binds.find("PESQUISA");
  if (it == call.binds.end())
    return all;
  const std::string want = rtl::UpperCase(it->second.s);
  bde::test::FakeResult r = all;
  r.rows.clear();
  for (const auto &row : all.rows)
    if (row[1].s.find(want) != std::string::npos)
      r.rows.push_back(row);
  return r;
}
