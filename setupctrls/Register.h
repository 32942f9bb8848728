// Registers the component set's classes for layouts (the platform's standard classes too).
#pragma once

void RegisterSetupCtrls();
