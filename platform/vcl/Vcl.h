// Every part of the component model in one include.
#pragma once

#include "platform/vcl/Application.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Panels.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/SaveDialog.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/ToolBar.h"
#include "platform/vcl/Types.h"
