// The data module's components, its create event and the connect handler of an own connection.
#include "shell/U_Datamodule_Library.h"

#include "platform/bde/DeploymentSettings.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"

TDataModule_Library *DataModule_Library = nullptr;

namespace {

// The role statement cannot bind its password, so the password is quoted as an identifier and one
// that could end the quoting is refused.
std::string roleStatement() {
  const std::string password = bde::DeploymentSetting("role_password").value_or("");
  // Sent empty, the statement fails with a bare "zero-length identifier" that names no setting.
  if (password.empty())
    throw bde::EDatabaseError("A senha do papel da aplicação não está configurada: defina " +
                              bde::SettingSource("role_password") + ".");
  if (password.find('"') != std::string::npos || password.find('\0') != std::string::npos)
    throw bde::EDatabaseError("A senha do papel da aplicação contém caracteres inválidos.");
  return "SET ROLE ORBEX_USER IDENTIFIED BY \"" + password + "\"";
}

double companyFrom(const bde::TDatabase &db) {
  const std::string text = db.Params().Values("DEFAULT COMPANY");
  return rtl::TryStrToFloat(text).value_or(1.0);
}

// Runs one statement on q, replacing whatever q held before.
void runBlock(bde::TQuery &q, const std::string &statement, const double *empresa) {
  q.SQL().Clear();
  q.SQL().Add(statement);
  if (empresa) q.ParamByName("empresa").SetAsFloat(*empresa);
  q.ExecSQL();
}

const char *const kSetEmpresa = "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;";

} // namespace

const std::vector<std::string> &StoredDatabaseParams() {
  // The service alias, user name and password have no built-in value: the deployment gives them.
  static const std::vector<std::string> params = {
      "SERVER NAME=",          "NET PROTOCOL=TNS",      "OPEN MODE=READ/WRITE",
      "SCHEMA CACHE SIZE=8",   "LANGDRIVER=BLLT1PT0",   "SQLQRYMODE=SERVER",
      "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",             "SCHEMA CACHE TIME=-1",
      "MAX ROWS=-1",           "BATCH COUNT=200",       "ENABLE SCHEMA CACHE=FALSE",
      "SCHEMA CACHE DIR=",     "ENABLE BCD=FALSE",      "ENABLE INTEGERS=FALSE",
      "LIST SYNONYMS=NONE",    "ROWSET SIZE=20",        "BLOBS TO CACHE=6144",
      "BLOB SIZE=8192",        "USER NAME=",            "PASSWORD=",
      "DEFAULT COMPANY=1"};
  return params;
}

TDataModule_Library::TDataModule_Library(QObject *AOwner) : vcl::TDataModule(AOwner) {
  setName("DataModule_Library");
  siLangDispatcher_Main = std::make_unique<lang::TsiLangDispatcher>(nullptr, "siLangDispatcher_Main");
  Database1 = std::make_unique<bde::TDatabase>();
  Database1->SetName("Database1");
  Database1->SetDatabaseName("Data_Base");
  Database1->SetDriverName("ORACLE");
  Database1->SetLoginPrompt(false);
  Database1->SetSessionName("Default");
  for (const auto &line : StoredDatabaseParams()) Database1->Params().Add(line);
  Database1->AfterConnect = [this](bde::TDatabase *Sender) { Database1AfterConnect(Sender); };
  cxLocalizer = std::make_unique<grid::TcxLocalizer>();
  OnCreate = [this](vcl::TObject *Sender) { DataModuleCreate(Sender); };
}

TDataModule_Library::~TDataModule_Library() {
  // The database goes first: it closes its queries while the rest still exists.
  Database1.reset();
}

void TDataModule_Library::DataModuleCreate(vcl::TObject *) { grid::LoadTranslationFrom(*cxLocalizer); }

void TDataModule_Library::Database1AfterConnect(bde::TDatabase *Sender) {
  bde::TQuery q("Data_Base");
  runBlock(q, roleStatement(), nullptr);
  runBlock(q, "BEGIN ORBEX.SET_NLS_PARAMETERS; END;", nullptr);
  const double empresa = companyFrom(*Sender);
  runBlock(q, kSetEmpresa, &empresa);
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
  bde::TQuery q("Data_Base");
  runBlock(q, kSetEmpresa, &codigo_empresa);
}
