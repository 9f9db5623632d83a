#include "cli/streamed_output.h"

#include <cerrno>

#include "cli/command_steps.h"

void CStreamedOutput::Append(std::string_view text) {
    block_ += text;
    if (block_.size() >= kBlockBytes) WriteBlock();
}

void CStreamedOutput::WriteBlock() {
    // After a failed write nothing more is written: the output is cut anyway.
    if (error_ == 0 && std::fwrite(block_.data(), 1, block_.size(), out_) != block_.size()) {
        error_ = errno != 0 ? errno : EIO;
    }
    block_.clear();
}

bool CStreamedOutput::Finish() {
    WriteBlock();
    if (error_ == 0 && std::fflush(out_) != 0) error_ = errno != 0 ? errno : EIO;
    if (error_ != 0) TellOutputFailure(error_, err_);
    return error_ == 0;
}
