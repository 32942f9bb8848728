// The active form against the window system's reports of the focus window. Only platform
// sources include this.
#pragma once

class TForm;

// Our own Show, Hide or BringToFront has just made `form` active (null: no form) and asked the
// window system to focus its window. Reports that come while the request is on its way are
// states passed through, not changes: they are held until the window system reports `form` or a
// short settling time has passed, and then only the latest one counts.
void ActivationRequested(TForm* form);
// A form going away: no report or request refers to it any more.
void ForgetActivationOf(TForm* form);
// Listens to the window system's reports of the focus window.
void ConnectActivationReports();
