// Registers the platform's component classes for layouts, and how nesting in a layout makes
// a control's parent or a menu item's menu.
#pragma once

void RegisterStandardClasses();
