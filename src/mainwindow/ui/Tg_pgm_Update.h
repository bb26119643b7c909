#pragma once
// The window side of the online update and of the distributor's logo
// (mainwindow/Tg_pgm_Update.h holds the rest).
class QLabel;

namespace talvem {

// Shows the distributor's logo in the "Help" tab's picture (Image3); false
// when there is no logo or it cannot be read as a picture. The start-up
// passes the result to ApplyDistributorLogo.
bool LoadDistributorLogo(QLabel& image3);

// "Aggiornamenti online": opens the updates page in the browser; false when
// the desktop could not open it.
bool OpenOnlineUpdatePage();

}  // namespace talvem
