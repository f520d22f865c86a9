// The plug-in's data module: the database "Data_Base", the language dispatcher and the grid localizer.
#pragma once

#include "platform/bde/TDatabase.h"
#include "platform/grid/Localizer.h"
#include "platform/lang/Dispatcher.h"
#include "platform/vcl/Form.h"

#include <memory>

class TDataModule_Library : public vcl::TDataModule {
public:
  explicit TDataModule_Library(QObject *AOwner);
  ~TDataModule_Library() override;

  std::unique_ptr<lang::TsiLangDispatcher> siLangDispatcher_Main;
  std::unique_ptr<bde::TDatabase> Database1;
  std::unique_ptr<grid::TcxLocalizer> cxLocalizer;

  void DataModuleCreate(vcl::TObject *Sender);
  void Database1AfterConnect(bde::TDatabase *Sender);
  void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library *DataModule_Library;

// The parameter lines of a freshly created Database1, in their stored order.
const std::vector<std::string> &StoredDatabaseParams();
