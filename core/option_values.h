// The five option values a front end reads from its controls, the two ways
// they are asked for (by option group, and as a bit test) and the two ways a
// front end sets them.
#pragma once

#include <cstdint>

#include "core/identifiers.h"

struct OptionValues {
    uint32_t replaceWord = 0;
    uint32_t operationWord = 0;
    int32_t startNumber = 0;
    int32_t digitCount = 0;
    uint32_t regexWord = 0;

    // The value of an option group; -1 (all bits set) for any other group.
    int32_t Group(int32_t group) const {
        switch (group) {
            case OptionGroup::kReplaceWord:
                return static_cast<int32_t>(replaceWord);
            case OptionGroup::kOperationWord:
                return static_cast<int32_t>(operationWord);
            case OptionGroup::kStartNumber:
                return startNumber;
            case OptionGroup::kDigitCount:
                return digitCount;
            case OptionGroup::kRegexWord:
                return static_cast<int32_t>(regexWord);
            default:
                return -1;
        }
    }

    // Group 0 tests the replace word, group 4 the regex word; every other
    // group the operation word.
    constexpr bool Test(int32_t group, uint32_t mask) const { return (WordOf(group) & mask) != 0; }

    // Sets (on) or clears the bits of mask in the word that Test reads for group.
    void SetBits(int32_t group, uint32_t mask, bool on) {
        uint32_t& word = WordOf(group);
        word = on ? (word | mask) : (word & ~mask);
    }

    // Sets the start number or the digit count; any other group is left alone.
    void SetNumber(int32_t group, int32_t value) {
        if (group == OptionGroup::kStartNumber) startNumber = value;
        if (group == OptionGroup::kDigitCount) digitCount = value;
    }

  private:
    // The bit word that a group's bits are read from and set in.
    constexpr const uint32_t& WordOf(int32_t group) const {
        if (group == OptionGroup::kReplaceWord) return replaceWord;
        if (group == OptionGroup::kRegexWord) return regexWord;
        return operationWord;
    }
    uint32_t& WordOf(int32_t group) {
        if (group == OptionGroup::kReplaceWord) return replaceWord;
        if (group == OptionGroup::kRegexWord) return regexWord;
        return operationWord;
    }
};
