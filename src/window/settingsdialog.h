#pragma once

#include <functional>

class QWidget;

// Opens the modal settings dialog over window. Its options only illustrate:
// nothing is read, stored or applied, and each opening starts fresh.
std::function<void()> showSettingsDialog(QWidget *window);
