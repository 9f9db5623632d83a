// The window's rename journal: vexal.journal beside vexal.ini. Every pass of
// the window (replace, operations, the apply dialog) runs through it, so that
// 元に戻す can take the pass back, also after a restart.
#pragma once

#include <functional>
#include <string>

#include "core/engine_interface.h"
#include "core/journal_records.h"

class CInterfaceGUI;

// The journal's full path: the folder of gui's settings file and
// "vexal.journal".
std::wstring WindowJournalPath(CInterfaceGUI& gui);

// Runs pass(interface) with the journaling interface around ui, over the
// journal of gui's window, which also shows a damaged end of it. False when
// the journal cannot be used: the message is shown and the pass does not run.
bool RunJournaledPass(CInterfaceGUI& gui, CEngineInterface& ui, PassKind kind,
                      const std::function<void(CEngineInterface& journaled)>& pass);

// Shows, when the journal had a damaged end, how many passes and renames
// after the damage could not be read and where the damaged journal was
// kept, in a box of gui's window; `targetCut` adds that the pass being undone
// was cut short by it.
void ShowJournalDamage(CInterfaceGUI& gui, const JournalDamage& damage, int keptCopy,
                       bool targetCut = false);

// True when the journal of gui's window holds a pass that undo can take back.
// It only reads the journal, without its lock: enough for the state of a
// menu item.
bool JournalHasPassToUndo(CInterfaceGUI& gui);
