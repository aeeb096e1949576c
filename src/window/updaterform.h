#pragma once

#include "ui_updater.h"

// The record of the form's 25 widget pointers. It owns nothing: the window
// that setupUi() builds the form onto owns every widget.
using UpdaterForm = Ui::Updater;
