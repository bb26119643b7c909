/*
 * Keeps two copies of the program from working on the same program folder unnoticed, through a
 * shared lock file that lists the copies holding the folder. ClaimProgramFolder joins this copy to
 * the lock and, if it cannot join or finds other copies, either fails for an unattended job or
 * asks the user whether to go on. The shared gInstance state ties the two calls together: LockPath
 * is set only once the join succeeded, and ReleaseProgramFolder leaves the lock only while
 * LockPath is set, then clears it so a second release does nothing.
 */
#include "mainwindow/Tg_pgm_Instance.h"

#include <vector>

#include "core/TgInterp.h"
#include "core/TgLibrer_Dates.h"
#include "core/TgLibrer_Folders.h"
#include "core/TgLibrer_Messages.h"

namespace talvem {
namespace {

// The copies, the separator between them: the machine, the process and when
// it started.
std::string DescribeHolders(const std::vector<InstanceHolder>& holders, const std::string& separator) {
  // Each holder gives one entry: host, process id, and the start text only when it is not empty;
  // the separator goes between entries, never before the first.
  std::string text;
  for (const InstanceHolder& h : holders) {
    if (!text.empty()) text += separator;
    text += Translate("computer") + " " + h.Host + ", " + Translate("processo") + " " +
            std::to_string(h.Pid);
    if (!h.Started.empty()) text += ", " + Translate("avviato il") + " " + h.Started;
  }
  return text;
}

}  // namespace

bool ClaimProgramFolder(bool unattended) {
  auto& g = gInstance;
  const std::string path = GetSysFilePath(kInstanceLockName);
  // Self must be set before the join, because the same record is passed again to LeaveInstanceLock
  // at release.
  g.Self = ThisInstance(NowText());
  bool keptLocked = false;
  const auto others = JoinInstanceLock(path, g.Self, g.ProcessAlive, {}, g.LockWaitMs, &keptLocked);
  // No value means the lock could not be joined; keptLocked tells apart a file held locked by
  // another process from one that could not be written, which picks the wording of the message.
  if (!others) {
    // This copy cannot enter itself: the other copies would not know of it,
    // nor can it tell whether one is there.
    if (unattended) {
      ShowError((keptLocked ? Translate("Lavoro automatico non eseguito: il file di blocco della cartella del "
                                        "programma \xE8 tenuto bloccato da un altro processo")
                            : Translate("Lavoro automatico non eseguito: il file di blocco della cartella del "
                                        "programma non pu\xF2 essere scritto")) +
                ": " + path);
      return false;
    }
    const std::string told =
        keptLocked ? Translate("Il file di blocco della cartella del programma \xE8 tenuto bloccato da un altro processo")
                   : Translate("Il file di blocco della cartella del programma non pu\xF2 essere scritto");
    // If the user goes on, LockPath stays empty, so the later release leaves nothing.
    return ConfirmYes(told + ":\n" + path + "\n\n" +
                      Translate("Non si pu\xF2 sapere se un'altra copia del programma lavora sulla stessa cartella, "
                                "n\xE9 questa copia sar\xE0 vista dalle altre") +
                      ".\n" +
                      Translate("Due copie che lavorano sugli stessi dati possono perdere le modifiche l'una "
                                "dell'altra") +
                      ".\n" + Translate("Vuoi continuare lo stesso?"));
  }
  // LockPath is set only after a successful join; it is what makes the later release act.
  g.LockPath = path;
  // An empty list means this is the only copy holding the folder.
  if (others->empty()) return true;

  if (unattended) {
    // One line of the error log, whatever the number of copies.
    ShowError(Translate("Lavoro automatico non eseguito: la cartella del programma \xE8 in uso da un'altra copia "
                        "del programma") +
              ": " + DescribeHolders(*others, "; "));
  } else if (ConfirmYes(Translate("La cartella del programma \xE8 gi\xE0 in uso da un'altra copia del programma") +
                        ":\n" + DescribeHolders(*others, "\n") + "\n\n" +
                        Translate("Due copie che lavorano sugli stessi dati possono perdere le modifiche l'una "
                                  "dell'altra") +
                        ".\n" + Translate("Vuoi continuare lo stesso?"))) {
    return true;
  }
  // Having joined, a copy that will not go on leaves the lock at once, so the other copies do not
  // keep seeing it.
  ReleaseProgramFolder();
  return false;
}

void ReleaseProgramFolder() {
  auto& g = gInstance;
  // Nothing was joined, or the lock was already left.
  if (g.LockPath.empty()) return;
  LeaveInstanceLock(g.LockPath, g.Self, g.ProcessAlive, {}, g.LockWaitMs);
  g.LockPath.clear();
}

}  // namespace talvem
