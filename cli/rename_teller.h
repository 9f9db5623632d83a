// CRenameTeller: tells each rename of a pass that happened on standard
// output, as -v/--verbose does (cli/field_output.h), right after it
// happened. It sits around the journaling interface, so that a rename made
// through a temporary name (a case-only rename where case is folded) is
// told as the one rename the pass asked for.
#pragma once

#include <cstdio>
#include <string>

#include "cli/field_output.h"
#include "core/forwarding_interface.h"

class CRenameTeller : public CForwardingInterface {
  public:
    CRenameTeller(CEngineInterface& inner, std::FILE* out, FieldEnds ends)
        : CForwardingInterface(inner), out_(out), ends_(ends) {}

    bool RenameFile(const vchar* oldName, const vchar* newName, const vchar* directory) override;

    // True when a line could not be written.
    bool Failed() const { return failed_; }

  private:
    std::FILE* out_;
    FieldEnds ends_;
    bool failed_ = false;
    std::string row_;  // reused for every rename
};
