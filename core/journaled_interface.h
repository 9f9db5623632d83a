// CJournaledInterface: a CEngineInterface whose RenameFile journals every
// rename around the front end's own.
//
// A front end opts in by giving the engine (or the apply-names pass) this
// decorator instead of its own interface, and by framing each pass with
// BeginPass and EndPass. Everything but RenameFile goes to the front end.
//
// RenameFile writes the intent before it lets the front end rename, and the
// outcome after. The journal names the row's directory as an absolute path
// (CJournalFiles::AbsoluteDirectory), made while the pass runs, so that a
// relative one of the command line can be undone from anywhere. A rename to a name that the file
// system takes for the file itself (case only, where case is folded) goes through a temporary name,
// each step journaled. When a journal write fails the pass is stopped: that
// rename and every later one of the pass is refused without being tried, and
// EndPass shows the message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/forwarding_interface.h"
#include "core/journal.h"
#include "core/journal_files.h"
#include "core/text.h"

class CJournaledInterface : public CForwardingInterface {
  public:
    CJournaledInterface(CEngineInterface& inner, CJournal& journal)
        : CForwardingInterface(inner), inner_(inner), journal_(journal) {}

    // Opens the journal for a pass of this many rows and makes room in it
    // for their records. False, with a message shown, when it cannot be
    // used or has no such room: the front end must not run the pass then.
    bool BeginPass(PassKind kind, std::size_t rows);
    // Ends the pass: the end record and one sync. False (with the message)
    // when that failed or a journal write of the pass failed before.
    bool EndPass();

    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;

  private:
    bool RenameInner(const vstring& directory, const vstring& from, const vstring& to);
    bool UseFolder(const vchar* directory);

    CEngineInterface& inner_;
    CJournal& journal_;
    bool inPass_ = false;
    vstring folder_;         // the row's directory, as the front end renames in it
    vstring journalFolder_;  // the same, absolute, as the journal names it
    bool haveFolder_ = false;
    vstring from_;
    vstring to_;
};
