// Parameter markers: which ":name" texts a statement binds.
#include "platform/bde/SqlScan.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

struct Case {
  const char *sql;
  std::vector<std::string> names;
};

// Markers inside single quotes, double-quoted names and both comment kinds are skipped, and a
// doubled quote stays inside its literal.
TEST(SqlScan, FindsMarkersOutsideQuotesAndComments) {
  const Case cases[] = {
      {"select * from t where a = :a and b = :B_2", {"a", "B_2"}},
      {"SELECT X FROM T WHERE K = :1", {"1"}},
      {"select ':no' from dual where x = :yes", {"yes"}},
      {"select \"a:b\" from t where y=:y", {"y"}},
      {"select 'it''s :no' , :p from dual", {"p"}},
      {"select 1 -- :no\n from dual where z = :z", {"z"}},
      {"select /* :no */ :w from dual", {"w"}},
      {"BEGIN x := 1; ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {"empresa"}},
      {"select a::text from t", {}},
      {"select : from t", {}},
      {"where d between :DATA_INI and :DATA_FIM and e = :data_ini", {"DATA_INI", "DATA_FIM", "data_ini"}},
      {"select 'unterminated :x", {}},
      {"select /* unterminated :x", {}},
      {"", {}},
  };
  for (const auto &c : cases) {
    std::vector<std::string> got;
    for (const auto &m : FindParamMarkers(c.sql)) got.push_back(m.name);
    EXPECT_EQ(got, c.names) << c.sql;
  }
}

// pos is the offset of the colon, and len counts the colon too: ":abc" starts at 2 and is 4 bytes
// long.
TEST(SqlScan, MarkerPositionsCoverColonAndName) {
  auto m = FindParamMarkers("a=:abc+:d");
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].pos, 2u);
  EXPECT_EQ(m[0].len, 4u);
  EXPECT_EQ(m[1].pos, 7u);
  EXPECT_EQ(m[1].len, 2u);
}

// Only ASCII letters are folded: "ó" and "Ó" differ as bytes, so only the spelling with "ó"
// matches.
TEST(SqlScan, SameNameIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(SameName("Data_Base", "DATA_BASE"));
  EXPECT_FALSE(SameName("Data_Base", "Data_Bas"));
  EXPECT_FALSE(SameName("Código", "CÓDIGO")); // bytes beyond ASCII compare exactly
  EXPECT_TRUE(SameName("Código", "CóDIGO"));
}

} // namespace
} // namespace bde
