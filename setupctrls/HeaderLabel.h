// The header line that the supporter puts across the top of the main window.
#pragma once

class TForm;
class TLabel;

// "HeaderLabel", owned by and placed on `main`: aligned to the top, centred, Tahoma 18 points
// bold black. The supporter gives it its caption.
TLabel* CreateHeaderLabel(TForm& main);
