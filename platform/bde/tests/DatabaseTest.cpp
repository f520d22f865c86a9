// Databases: lookup by name, attaching host tables, own connections through drivers, connect handler.
#include "FakeSession.h"
#include "TestSupport.h"
#include "platform/bde/DeploymentSettings.h"
#include "platform/bde/Driver.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

using test::FakeResult;
using test::FakeServer;
using test::FakeValue;

// A driver whose connections are fake servers; it records what it was asked.
struct FakeDriver {
  // connects counts factory calls that got past the refusal check; disconnects counts destroyed
  // Conn objects, so comparing the two shows whether an own connection was really ended.
  int connects = 0;
  int disconnects = 0;
  // The values of the last ConnectRequest, which let tests see which source won: stored parameters
  // or deployment settings from the environment.
  std::string dataSource, userName, password;
  std::vector<std::string> statements; // across all its servers
  // While failKey is non-empty, every statement whose text contains it is answered with failOn; an
  // empty failKey never fails.
  FakeResult failOn;                   // statements containing failKey fail with this
  std::string failKey;
  // Non-zero makes the factory throw EDBEngineError with this code before anything is counted, so
  // a refused logon leaves connects at 0.
  int refuseWith = 0;

  // A Connection over its own FakeServer that reports every executed statement to the owning
  // FakeDriver.
  struct Conn : Connection {
    FakeDriver *owner;
    FakeServer server;
    explicit Conn(FakeDriver *o) : owner(o) {
      // The handler captures this Conn, so statements from every connection of the driver end up
      // in one ordered list.
      server.handler = [this](const test::FakeCall &c) {
        owner->statements.push_back(c.sql);
        if (!owner->failKey.empty() && c.sql.find(owner->failKey) != std::string::npos) return owner->failOn;
        return FakeResult{};
      };
    }
    // Destroying the Connection is the only sign of a disconnect the tests get.
    ~Conn() override { owner->disconnects++; }
    const curva_session_api &api() const override { return *server.api(); }
  };

  // The factory captures this, so the FakeDriver must outlive its registration; TearDown
  // unregisters it before the fixture is destroyed.
  DriverFactory factory() {
    return [this](const ConnectRequest &r) -> std::unique_ptr<Connection> {
      if (refuseWith) throw EDBEngineError(refuseWith, "ORA-01017: invalid username/password; logon denied");
      connects++;
      dataSource = r.dataSource;
      userName = r.userName;
      password = r.password;
      return std::make_unique<Conn>(this);
    };
  }
};

// Every test starts with the fake driver registered as ORACLE and a database named Data_Base that
// never prompts for a login.
class DatabaseTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterDriver("ORACLE", driver.factory());
    db.SetDatabaseName("Data_Base");
    db.SetDriverName("ORACLE");
    db.SetLoginPrompt(false);
  }
  // Registering nullptr puts back the built-in driver, which the module test below relies on.
  void TearDown() override { RegisterDriver("ORACLE", nullptr); }

  // Members are destroyed in reverse order: db goes first, so an own connection (a Conn pointing
  // at driver) ends while driver and host still exist.
  test::IsolatedSettings settings;
  FakeDriver driver;
  FakeServer host;
  TDatabase db;
};

// Names match without regard to case, two databases may not share a name in any letter case, and a
// destroyed database can no longer be found.
TEST_F(DatabaseTest, FoundByNameWhichIsUnique) {
  EXPECT_EQ(FindDatabase("DATA_BASE"), &db);
  EXPECT_EQ(FindDatabase("other"), nullptr);
  EXPECT_EQ(FindDatabase(""), nullptr);
  {
    TDatabase other;
    EXPECT_THROW(other.SetDatabaseName("data_base"), EDatabaseError);
    other.SetDatabaseName("Second");
    EXPECT_EQ(FindDatabase("second"), &other);
  }
  // other has been destroyed at the end of its block, so its name is free again.
  EXPECT_EQ(FindDatabase("Second"), nullptr);
  // Renaming a database to its own name in other letters is not a clash with itself.
  db.SetDatabaseName("DATA_BASE"); // its own name in other letters
  EXPECT_EQ(db.DatabaseName(), "DATA_BASE");
}

// SetHandle only attaches the host's table: the database is connected but owns nothing, the driver
// is never asked, and AfterConnect does not run.
TEST_F(DatabaseTest, AttachingIsNotAConnectAndClosingOnlyDetaches) {
  int handlerRuns = 0;
  db.AfterConnect = [&](TDatabase *) { ++handlerRuns; };
  db.SetHandle(host.api());
  EXPECT_TRUE(db.Connected());
  EXPECT_FALSE(db.OwnsConnection());
  EXPECT_EQ(db.Handle(), host.api());
  EXPECT_EQ(handlerRuns, 0);

  FakeResult r;
  r.columns = {"X"};
  r.rows = {{FakeValue::Int(1)}};
  host.on("select", r);
  TQuery a("Data_Base"), b("Data_Base");
  a.SQL().Add("select 1 x from dual");
  b.SQL().Add("select 2 x from dual");
  a.Open();
  b.Open();
  EXPECT_EQ(db.DataSetCount(), 2);
  db.Close();
  EXPECT_FALSE(a.Active());
  EXPECT_FALSE(b.Active());
  EXPECT_EQ(db.DataSetCount(), 0);
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(driver.connects, 0);
  // One executed statement per Open: a and b both ran on the attached host table.
  EXPECT_EQ(host.calls.size(), 2u);

  // Re-attaching a new handle closes what ran on the old one.
  FakeServer host2;
  host2.on("select", r);
  // Attaching host2 closes a, which ran on host; the next Open runs on host2, hence its single
  // call.
  db.SetHandle(host.api());
  a.Open();
  db.SetHandle(host2.api());
  EXPECT_FALSE(a.Active());
  a.Open();
  EXPECT_EQ(host2.calls.size(), 1u);
  db.SetHandle(nullptr);
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(handlerRuns, 0);
}

// A table with the wrong magic, or with version 7 (above CURVA_SESSION_VERSION), is refused with
// EDatabaseError, and the database stays closed.
TEST_F(DatabaseTest, AWrongHandleIsRefusedAndLeavesTheDatabaseClosed) {
  curva_session_api bad = *host.api();
  bad.magic = 0;
  try {
    db.SetHandle(&bad);
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "Invalid database handle: not a session table");
  }
  EXPECT_FALSE(db.Connected());
  bad = *host.api();
  bad.version = 7;
  EXPECT_THROW(db.SetHandle(&bad), EDatabaseError);
  EXPECT_FALSE(db.Connected());
}

// While connected, SetText, Add and SetDriverName all throw and the old values stay; once the
// database is closed they can be changed again.
TEST_F(DatabaseTest, ParametersCannotChangeWhileConnected) {
  db.Params().SetText("USER NAME=\nDEFAULT COMPANY=1");
  db.SetHandle(host.api());
  try {
    db.Params().SetText("LANGUAGE=3");
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "Cannot change the parameters of database 'Data_Base' while it is connected");
  }
  EXPECT_THROW(db.Params().Add("X=1"), EDatabaseError);
  EXPECT_THROW(db.SetDriverName("ODBC"), EDatabaseError);
  EXPECT_EQ(db.Params().Values("DEFAULT COMPANY"), "1");
  db.Close();
  db.Params().SetText("LANGUAGE=3");
  db.SetHandle(host.api());
  EXPECT_EQ(db.Params().Values("LANGUAGE"), "3");
}

// Parameter lines without '=' take their value from the CURVA_DB_* environment settings. The first
// statement on a closed database connects through the driver, and AfterConnect runs once, able to
// use the same database inside its handler.
TEST_F(DatabaseTest, AStatementWhileClosedOpensAnOwnConnectionAndRunsTheHandler) {
  test::ScopedEnv ds("CURVA_DB_DATA_SOURCE", "PROD");
  test::ScopedEnv user("CURVA_DB_USER_NAME", "curva");
  test::ScopedEnv pw("CURVA_DB_PASSWORD", "s3cret!");
  db.Params().SetText("SERVER NAME\nUSER NAME\nPASSWORD\nDEFAULT COMPANY=1");
  std::vector<std::string> handlerSaw;
  db.AfterConnect = [&](TDatabase *sender) {
    EXPECT_EQ(sender, &db);
    TQuery q("Data_Base");
    q.SQL().Add("BEGIN ORBEX.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    handlerSaw.push_back("ran");
  };
  TQuery q("Data_Base");
  q.SQL().Add("delete t");
  q.ExecSQL();
  EXPECT_TRUE(db.Connected());
  EXPECT_TRUE(db.OwnsConnection());
  EXPECT_EQ(driver.connects, 1);
  EXPECT_EQ(driver.dataSource, "PROD");
  EXPECT_EQ(driver.userName, "curva");
  EXPECT_EQ(driver.password, "s3cret!");
  EXPECT_EQ(handlerSaw.size(), 1u);
  // The handler's statement comes before the one that caused the connect; each text ends in '\n'
  // because SQL().Add stores it as a line.
  EXPECT_EQ(driver.statements, (std::vector<std::string>{"BEGIN ORBEX.SET_NLS_PARAMETERS; END;\n", "delete t\n"}));
  q.ExecSQL(); // connected: no second connect, no second handler run
  EXPECT_EQ(driver.connects, 1);
  EXPECT_EQ(handlerSaw.size(), 1u);
  db.Close();
  EXPECT_EQ(driver.disconnects, 1);
}

// A parameter with a value beats the environment setting (FROM_PARAMS over FROM_ENV); with a
// password in neither, the driver gets an empty one.
TEST_F(DatabaseTest, StoredParametersWinOverDeploymentSettings) {
  test::ScopedEnv ds("CURVA_DB_DATA_SOURCE", "FROM_ENV");
  db.Params().SetText("SERVER NAME=FROM_PARAMS\nUSER NAME=u");
  db.Open();
  EXPECT_EQ(driver.dataSource, "FROM_PARAMS");
  EXPECT_EQ(driver.userName, "u");
  EXPECT_EQ(driver.password, "");
}

// The server's message quotes the role password; the exception must keep its code 1979 but not
// contain "rolepw99", and the half-made connection must be closed again.
TEST_F(DatabaseTest, AFailingHandlerFailsTheConnectAndClosesTheConnection) {
  test::ScopedEnv role("CURVA_DB_ROLE_PASSWORD", "rolepw99");
  driver.failKey = "SET ROLE";
  driver.failOn = FakeResult::Error(1979, "ORA-01979: missing or invalid password 'rolepw99' for role");
  db.AfterConnect = [](TDatabase *) {
    TQuery q("Data_Base");
    q.SQL().Add("SET ROLE ORBEX_USER IDENTIFIED BY \"" + DeploymentSetting("role_password").value_or("") + "\"");
    q.ExecSQL();
  };
  TQuery q("Data_Base");
  q.SQL().Add("select 1 from dual");
  try {
    q.Open();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_EQ(e.NativeError(), 1979);
    EXPECT_EQ(std::string(e.what()).find("rolepw99"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(db.Connected());
  EXPECT_EQ(driver.connects, 1);
  EXPECT_EQ(driver.disconnects, 1);
  EXPECT_FALSE(q.Active());
}

// Here the password is "logon denied", which also ends the server's message; that part is masked:
// "ORA-01017: invalid username/password; logon denied" becomes "...; ***".
TEST_F(DatabaseTest, ARefusedConnectKeepsThePasswordOutOfTheMessage) {
  test::ScopedEnv pw("CURVA_DB_PASSWORD", "logon denied");
  driver.refuseWith = 1017;
  try {
    db.Open();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_EQ(e.NativeError(), 1017);
    EXPECT_STREQ(e.what(), "ORA-01017: invalid username/password; ***");
  }
  EXPECT_FALSE(db.Connected());
}

// A driver name that has no registration gives EDatabaseError, not an engine error.
TEST_F(DatabaseTest, UnknownDriverIsAnError) {
  db.SetDriverName("NOSUCH");
  try {
    db.Open();
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "Driver 'NOSUCH' is not available");
  }
}

// q is declared before temp, so it outlives it: destroying the database closes q and clears q's
// link to it.
TEST_F(DatabaseTest, DestroyingADatabaseClosesItsQueries) {
  FakeResult r;
  r.columns = {"X"};
  host.on("select", r);
  TQuery q("Temp");
  {
    TDatabase temp;
    temp.SetDatabaseName("Temp");
    temp.SetHandle(host.api());
    q.SQL().Add("select x from t");
    q.Open();
    EXPECT_EQ(q.Database(), &temp);
  }
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.Database(), nullptr);
}

// With the built-in driver and CURVA_DB_DRIVER_MODULE set, the database loads that module; the
// fake module answers any statement with one row echoing what connect received, showing the
// parameter lines each ended by '\n' and only whether a password was passed.
TEST_F(DatabaseTest, ModuleDriverConnectsThroughTheModuleOfTheSettings) {
  const char *module = CURVA_BDE_FAKE_MODULE;
  RegisterDriver("ORACLE", nullptr); // the built-in driver: module when one is set
  test::ScopedEnv m("CURVA_DB_DRIVER_MODULE", module);
  test::ScopedEnv ds("CURVA_DB_DATA_SOURCE", "standin.db");
  test::ScopedEnv pw("CURVA_DB_PASSWORD", "pw");
  db.Params().SetText("USER NAME=curva\nDEFAULT COMPANY=1");
  TQuery q("Data_Base");
  q.SQL().Add("select args");
  q.Open();
  EXPECT_TRUE(db.OwnsConnection());
  EXPECT_EQ(q.FieldByName("DATA_SOURCE").AsString(), "standin.db");
  EXPECT_EQ(q.FieldByName("USER_NAME").AsString(), "curva");
  EXPECT_EQ(q.FieldByName("HAS_PASSWORD").AsInteger(), 1);
  EXPECT_EQ(q.FieldByName("PARAMS").AsString(), "USER NAME=curva\nDEFAULT COMPANY=1\n");
  db.Close();

  // The fake module refuses data source "refuse" with 1017, which reaches the caller as
  // EDBEngineError with that code.
  test::ScopedEnv refuse("CURVA_DB_DATA_SOURCE", "refuse");
  try {
    db.Open();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_EQ(e.NativeError(), 1017);
  }

  // A module that cannot be loaded is an EDatabaseError whose message names the path.
  test::ScopedEnv missing("CURVA_DB_DRIVER_MODULE", "/nonexistent/driver.so");
  try {
    db.Open();
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_NE(std::string(e.what()).find("Cannot load the database driver module /nonexistent/driver.so"),
              std::string::npos);
  }
}

} // namespace
} // namespace bde
