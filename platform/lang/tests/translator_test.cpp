// Language dispatcher and translators: switching languages retranslates every linked form and the
// message boxes; links survive forms and dispatchers going away in either order.
#include "platform/lang/Dispatcher.h"
#include "platform/lang/Translator.h"
#include "platform/vcl/Vcl.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

using namespace vcl;
using lang::TsiLang;
using lang::TsiLangDispatcher;

namespace {

// A toolbar form with a translator, shaped like the report screens' base.
class ToolbarForm : public TForm {
public:
  // className sets the form's class name. A test passes another one so the "TF_Teste" caption row
  // stops matching the form.
  explicit ToolbarForm(QObject *owner, const char *className = "TF_Teste") : TForm(owner) {
    setClassName(className);
    setName("F_Teste");
    setCaption("Relatorio");
    setClientSize(481, 199);
    auto *panel = new TPanel(this, "Panel_ToolBar");
    panel->setBounds(0, 0, 481, 37);
    panel->setAlign(alTop);
    panel->setBevelOuter(bvNone);
    panel->setColor(clWhite);
    auto *bar = new TToolBar(panel, "ToolBar1");
    bar->setBounds(0, 5, 481, 30);
    bar->setColor(clWhite);
    B_Visualiza = button(bar, "B_Visualiza", "&Visualiza", "Exibir o relatório em vídeo");
    B_Sair = button(bar, "B_Sair", "&Sair", "Fechar a janela");
    new TToolButton(bar, "ToolButton1");
    auto *menu = new TPopupMenu(this, "PopupMenu3");
    Sair1 = menu->Add("Sair1", "&Sair", "Esc");
    // The form is the translator's parent, so freeing the form also destroys the translator, which
    // unlinks itself from its dispatcher.
    siLang = new TsiLang(this, "siLang_F_Teste");
    // Each row's texts are in language order 1, 2, 3. The menu item Sair1 uses the same texts as
    // B_Sair, which shows that rows reach menu items as well as controls.
    siLang->add({{"TF_Teste", "Caption", {"Relatorio", "Reporte", "Report"}},
                 {"B_Visualiza", "Caption", {"&Visualiza", "&Ver", "&View"}},
                 {"B_Sair", "Caption", {"&Sair", "&Salir", "E&xit"}},
                 {"Sair1", "Caption", {"&Sair", "&Salir", "E&xit"}},
                 {"B_Visualiza", "Hint", {"Exibir o relatório em vídeo", "Vea el informe en video",
                                          "View the report on video"}}});
    // Every toolbar form carries the standard table, so applying any linked form sets the message
    // boxes for the whole plug-in.
    siLang->setMessageTable(lang::standardMessageTable());
  }
  static TSpeedButton *button(QWidget *bar, const char *name, const char *caption, const char *hint) {
    auto *b = new TSpeedButton(bar, name);
    b->setCaption(caption);
    b->setHint(hint);
    b->setBounds(0, 0, 65, 26);
    applyFont(b, {"MS Sans Serif", 8, true, false, clNavy});
    return b;
  }
  TSpeedButton *B_Visualiza, *B_Sair;
  TMenuItem *Sair1;
  TsiLang *siLang;
};

class LangTest : public ::testing::Test {
protected:
  // The dispatcher has no owner and is deleted in TearDown. Resetting the message texts there
  // keeps a language left by one test from reaching the next.
  void SetUp() override {
    vcltest::app();
    dispatcher = new TsiLangDispatcher(nullptr, "siLangDispatcher_Main");
  }
  void TearDown() override {
    // Deleting a null pointer does nothing, so tests that delete the dispatcher themselves set it
    // to nullptr first.
    delete dispatcher;
    setMsgDlgTexts(MsgDlgTexts{});
  }
  TsiLangDispatcher *dispatcher;
};

// The cases run 2, 3, then 1, so each step changes every text, and the last step proves language 1
// restores the design texts. text() and toolTip() check that the Caption and Hint properties reach
// the Qt widget.
TEST_F(LangTest, SwitchingTheLanguageRetranslatesEveryLinkedForm) {
  auto *a = create<ToolbarForm>(&Application());
  auto *b = create<ToolbarForm>(&Application());
  a->siLang->setDispatcher(dispatcher);
  b->siLang->setDispatcher(dispatcher);
  EXPECT_EQ(dispatcher->LangNames(), (std::vector<std::string>{"Portuguese", "Spanish", "English"}));
  struct Case {
    int language;
    const char *caption, *view, *exit, *hint;
  } cases[] = {
      {2, "Reporte", "&Ver", "&Salir", "Vea el informe en video"},
      {3, "Report", "&View", "E&xit", "View the report on video"},
      {1, "Relatorio", "&Visualiza", "&Sair", "Exibir o relatório em vídeo"},
  };
  for (const auto &c : cases) {
    dispatcher->setActiveLanguage(c.language);
    for (ToolbarForm *f : {a, b}) {
      EXPECT_EQ(f->Caption(), c.caption);
      EXPECT_EQ(f->B_Visualiza->Caption(), c.view);
      EXPECT_EQ(f->B_Visualiza->text().toStdString(), c.view);
      EXPECT_EQ(f->B_Visualiza->toolTip().toStdString(), c.hint);
      EXPECT_EQ(f->B_Sair->Caption(), c.exit);
      EXPECT_EQ(f->Sair1->Caption(), c.exit);
      EXPECT_EQ(f->siLang->ActiveLanguage(), c.language);
    }
    // Shows the form as the active window and saves a picture per language, with the language
    // number in the file name.
    vcltest::showActive(a);
    vcltest::savePicture(a, ("lang_toolbar_" + std::to_string(c.language) + ".png").c_str());
  }
  Free(a);
  Free(b);
}

// The recorded button texts follow a fixed order, not the order the set is written in. For
// example, Cancelar comes first for the third box. Language 1 gives "Confirm" because its table
// entry keeps the English texts.
TEST_F(LangTest, MessageBoxesFollowTheLanguageAndLanguageOneKeepsEnglish) {
  auto *f = create<ToolbarForm>(&Application());
  f->siLang->setDispatcher(dispatcher);
  MessageRecorder boxes;
  dispatcher->setActiveLanguage(2);
  MessageDlg("¿?", mtConfirmation, mbYesNo);
  EXPECT_EQ(boxes.last().caption, "Confirmar");
  EXPECT_EQ(boxes.last().buttonTexts, (std::vector<std::string>{"&Sí", "&No"}));
  MessageDlg("!", mtWarning, mbAbortRetryIgnore);
  EXPECT_EQ(boxes.last().caption, "Advertencia");
  EXPECT_EQ(boxes.last().buttonTexts, (std::vector<std::string>{"&Abortar", "&Reintente", "&Pasar por alto"}));
  MessageDlg("i", mtInformation, {mbAll, mbNoToAll, mbYesToAll, mbHelp, mbCancel});
  EXPECT_EQ(boxes.last().caption, "Información");
  EXPECT_EQ(boxes.last().buttonTexts,
            (std::vector<std::string>{"Cancelar", "&Todo", "N&o a todo", "Sí &a todo", "&Ayudar"}));
  dispatcher->setActiveLanguage(1);
  MessageDlg("?", mtConfirmation, mbYesNo);
  EXPECT_EQ(boxes.last().caption, "Confirm");
  EXPECT_EQ(boxes.last().buttonTexts, (std::vector<std::string>{"&Yes", "&No"}));
  dispatcher->setActiveLanguage(3);
  MessageDlg("x", mtError, {mbOK, mbCancel});
  EXPECT_EQ(boxes.last().caption, "Error");
  EXPECT_EQ(boxes.last().buttonTexts, (std::vector<std::string>{"OK", "Cancel"}));
  Free(f);
}

// Index 1 is language 2 (Spanish), and index 0 is language 1, whose texts equal those at index 2.
TEST_F(LangTest, StandardMessageTableAsGiven) {
  const auto &t = lang::standardMessageTable();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].Warning, "Advertencia");
  EXPECT_EQ(t[1].Information, "Información");
  EXPECT_EQ(t[1].Buttons[mbYesToAll], "Sí &a todo");
  EXPECT_EQ(t[1].Buttons[mbIgnore], "&Pasar por alto");
  EXPECT_EQ(t[0].Buttons[mbNoToAll], "N&o to All");
  EXPECT_EQ(t[0].Buttons[mbYesToAll], "Yes to &All");
  // Language 1 keeps the English texts.
  EXPECT_EQ(t[0].Confirm, t[2].Confirm);
  EXPECT_EQ(t[0].Buttons, t[2].Buttons);
}

// A form created after the switch to language 3 keeps its design texts until it links. Linking
// then applies language 3 at once.
TEST_F(LangTest, ANewFormTakesTheCurrentLanguageWhenItLinks) {
  dispatcher->setActiveLanguage(3);
  auto *f = create<ToolbarForm>(&Application());
  EXPECT_EQ(f->B_Visualiza->Caption(), "&Visualiza");
  f->siLang->setDispatcher(dispatcher);
  EXPECT_EQ(f->B_Visualiza->Caption(), "&View");
  EXPECT_EQ(f->Caption(), "Report");
  Free(f);
}

// With class name TF_RCurvaABC, the "TF_Teste" caption row matches nothing, while the button rows
// still find their buttons by object name.
TEST_F(LangTest, TheFormRowMatchesOnlyItsOwnClass) {
  // A derived form keeps its own caption; its inherited buttons are translated.
  auto *f = create<ToolbarForm>(&Application(), "TF_RCurvaABC");
  f->setCaption("VEN068 - Curva ABC de Venda de Produto");
  f->siLang->setDispatcher(dispatcher);
  dispatcher->setActiveLanguage(3);
  EXPECT_EQ(f->Caption(), "VEN068 - Curva ABC de Venda de Produto");
  EXPECT_EQ(f->B_Sair->Caption(), "E&xit");
  Free(f);
}

// Each round first selects 3, so a fall back to 1 is visible in both the dispatcher and the form.
// 0, -1, 4 and 99 all give 1.
TEST_F(LangTest, OutOfRangeLanguagesGiveLanguageOne) {
  auto *f = create<ToolbarForm>(&Application());
  f->siLang->setDispatcher(dispatcher);
  for (int bad : {0, -1, 4, 99}) {
    dispatcher->setActiveLanguage(3);
    dispatcher->setActiveLanguage(bad);
    EXPECT_EQ(dispatcher->ActiveLanguage(), 1) << bad;
    EXPECT_EQ(f->B_Visualiza->Caption(), "&Visualiza") << bad;
  }
  Free(f);
}

// Freeing a destroys its translator, which unlinks, leaving one translator. Deleting the
// dispatcher clears b's link, and setting the member to nullptr makes TearDown's delete do
// nothing.
TEST_F(LangTest, LinksSurviveEitherSideGoingFirst) {
  auto *a = create<ToolbarForm>(&Application());
  auto *b = create<ToolbarForm>(&Application());
  a->siLang->setDispatcher(dispatcher);
  b->siLang->setDispatcher(dispatcher);
  Free(a);
  EXPECT_EQ(dispatcher->translators().size(), 1u);
  dispatcher->setActiveLanguage(2);
  EXPECT_EQ(b->B_Visualiza->Caption(), "&Ver");
  delete dispatcher;
  dispatcher = nullptr;
  EXPECT_EQ(b->siLang->Dispatcher(), nullptr);
  Free(b);
}

// A row for a component the form lacks is reported by name.
TEST_F(LangTest, TableNamesAreCheckedAgainstTheForm) {
  auto *f = create<ToolbarForm>(&Application());
  EXPECT_TRUE(f->siLang->missingComponents().empty());
  f->siLang->add("B_Inexistente", "Caption", {"a", "b", "c"});
  EXPECT_EQ(f->siLang->missingComponents(), std::vector<std::string>{"B_Inexistente"});
  // A missing translation for a language falls back to language 1.
  f->siLang->add("B_Sair", "Hint", {"Fechar a janela"});
  // This is the first B_Sair Hint row, so text() finds it. Its single text serves language 3, and
  // an unknown property gives nullopt.
  EXPECT_EQ(f->siLang->text("B_Sair", "Hint", 3), "Fechar a janela");
  EXPECT_EQ(f->siLang->text("B_Sair", "Nada", 3), std::nullopt);
  Free(f);
}

} // namespace
