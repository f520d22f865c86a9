// Start-up, session hand-over, form runner and unload of a report plug-in.
#include "shell/Biblioteca.h"

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_Erro.h"
#include "framework/U_RelatorioInconsistencia.h"
#include "platform/bde/DeploymentSettings.h"
#include "platform/bde/Statement.h"
#include "platform/grid/GridTexts.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/MessageDlg.h"
#include "shell/U_Datamodule_Library.h"
#include "shell/U_FuncoesComuns.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace biblioteca {

const char *const MsgRelogioDiferente = "Data/hora do servidor é muito diferente do computador local.";

namespace {

bool iniciada = false;

// The long-lived objects in creation order; LibExit frees them in the same order.
template <class T> void freeGlobal(T *&global) {
  T *obj = global;
  global = nullptr;
  vcl::Free(obj);
}

// One state line stays one line whatever a value holds.
std::string escapeLine(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

bool isLongLived(QObject *o) {
  return o == F_PesquisaGlobal || o == F_PesquisaGlobal2 || o == F_PesquisaGlobal5 || o == F_PesquisaGlobal5Report ||
         o == F_Erro || o == DataModule_Library;
}

} // namespace

bool BibliotecaIniciada() { return iniciada; }

void IniciaBiblioteca() {
  if (iniciada || !QApplication::instance()) return;
  iniciada = true;
  // The grid suite inside a library; LibExit finalises it.
  grid::Initialize();
  // Owned by the application object but not made through its form-creation call: none of them
  // becomes a main window.
  auto *app = &vcl::Application();
  F_PesquisaGlobal = vcl::create<TF_PesquisaGlobal>(app);
  F_PesquisaGlobal2 = vcl::create<TF_PesquisaGlobal2>(app);
  F_PesquisaGlobal5 = vcl::create<TF_PesquisaGlobal5>(app);
  F_PesquisaGlobal5Report = vcl::create<TF_PesquisaGlobal5Report>(app);
  F_Erro = vcl::create<TF_Erro>(app);
  DataModule_Library = vcl::create<TDataModule_Library>(app);
  rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
  // The inconsistency window prints its list on the report engine.
  InstalaRelatorioInconsistencia();
}

void DBSync(const curva_session_api *handle) {
  IniciaBiblioteca();
  auto &app = vcl::Application();
  app.CreateHandle();
  app.setOnException([](vcl::TObject *Sender, const std::exception &E) {
    if (F_Erro) F_Erro->Translate(Sender, E);
  });
  bde::TDatabase &db = *DataModule_Library->Database1;
  // The handle is checked before anything is given up.
  bde::ValidateSessionApi(handle);
  db.CloseDataSets();
  db.Close();
  db.SetHandle(handle);
  // One line per row, never text split again: a line break inside a value stays in that value.
  std::vector<std::string> linhas;
  for (const auto &p : LeParametrosSessao()) linhas.push_back(p.Nome + "=" + p.Valor);
  // A connected database's parameters cannot change: detach, replace, attach again.
  db.Close();
  db.Params().Assign(linhas);
  db.SetHandle(handle);
  DataModule_Library->siLangDispatcher_Main->setActiveLanguage(IdiomaDosParametros(db.Params().Values("LANGUAGE")));
}

int IdiomaDosParametros(const std::string &valor) {
  // Checked at the full width of the number read, so that no value wraps into the range.
  const auto n = rtl::TryStrToInt(valor);
  return n && *n >= 1 && *n <= 3 ? static_cast<int>(*n) : 1;
}

void ExecutaFormulario(vcl::TForm *Form, bool Modal, const std::function<void()> &esqueceGlobal) {
  // A modal form is freed however this ends; a modeless one only when the clock cannot be read, since
  // it is never shown then.
  struct FreeForm {
    vcl::TForm *f;
    const std::function<void()> &forget;
    bool armed = true;
    ~FreeForm() {
      if (!armed) return;
      vcl::Free(f);
      if (forget) forget();
    }
  } freeForm{Form, esqueceGlobal};
  const rtl::TDateTime servidor = DataHoraServidor();
  const rtl::TDateTime local = rtl::Now();
  if (!Modal) {
    freeForm.armed = false;
    Form->Show();
    return;
  }
  if (RelogioMuitoDiferente(servidor, local)) {
    vcl::MessageDlg(MsgRelogioDiferente, vcl::mtWarning, {vcl::mbOK});
    return;
  }
  Form->ShowModal();
}

bool RelogioMuitoDiferente(rtl::TDateTime servidor, rtl::TDateTime local) {
  // The server's clock has whole seconds and the local one milliseconds: both are cut to the second
  // they are in, so that exactly three hours ahead and exactly three hours behind weigh the same.
  auto segundos = [](rtl::TDateTime t) {
    const long long ms = std::llround(t * 86400000.0);
    return ms / 1000 - (ms % 1000 < 0 ? 1 : 0);
  };
  const long long diferenca = segundos(servidor) - segundos(local);
  return diferenca > 3LL * 3600 || diferenca < -3LL * 3600;
}

void LibExit() {
  if (!iniciada) return;
  // Report forms go first: no window may outlive the library's code.
  auto &app = vcl::Application();
  // Watched, not borrowed: a form's destroy handler may free another of them before its turn comes.
  std::vector<QPointer<QObject>> others;
  for (QObject *o : app.components())
    if (!isLongLived(o)) others.emplace_back(o);
  std::reverse(others.begin(), others.end());
  for (const QPointer<QObject> &o : others)
    if (o) vcl::Free(o.data());
  freeGlobal(F_PesquisaGlobal);
  freeGlobal(F_PesquisaGlobal2);
  freeGlobal(F_PesquisaGlobal5);
  freeGlobal(F_PesquisaGlobal5Report);
  freeGlobal(F_Erro);
  freeGlobal(DataModule_Library);
  grid::Finalize();
  app.setOnException({});
  iniciada = false;
}

std::string EstadoBiblioteca() {
  std::ostringstream s;
  if (!DataModule_Library) return "not-started";
  const bde::TDatabase &db = *DataModule_Library->Database1;
  s << "language=" << DataModule_Library->siLangDispatcher_Main->ActiveLanguage();
  s << " connected=" << (db.Connected() ? 1 : 0) << " own-connection=" << (db.OwnsConnection() ? 1 : 0);
  s << " params=" << db.Params().Count();
  for (int i = 0; i < db.Params().Count(); ++i) {
    const std::string name = db.Params().Names(i);
    const std::string line = bde::IsSecretName(name) ? name + "=***" : db.Params()[i];
    s << (i ? "|" : " [") << escapeLine(line);
  }
  if (db.Params().Count()) s << "]";
  s << " forms=" << vcl::Application().components().size();
  s << " grid-translation=" << (DataModule_Library->cxLocalizer->Active() ? "active" : "none");
  return s.str();
}

} // namespace biblioteca
