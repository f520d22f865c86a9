// Enter as a field-to-field key, shared by the single-window base form and the print form.
#pragma once

#include "platform/vcl/Form.h"

// Handles the Enter character that a form previewing keys sees (other keys pass untouched): in a
// data grid the selected column moves one to the right, wrapping, and the key goes on to the grid;
// in a memo nothing happens; anywhere else the key is swallowed and the focus moves to the next
// control in tab order (which runs the exit check of the field being left).
void EnterNavigation(vcl::TForm &Form, vcl::Char &Key);
