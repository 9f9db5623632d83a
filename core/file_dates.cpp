#include "core/file_dates.h"

#include <cstdlib>

namespace {

// A field of a date format: the letters that stand for it, and how many
// digits it is written with at least.
struct DateField {
    vstring_view letters;
    int32_t LocalDateTime::*value;
    int32_t digits;
    int32_t modulus;  // the value is written modulo this; 0 keeps it whole
};

constexpr int32_t kCentury = 100;

// Tried in this order at each place of the format: a longer field before a
// shorter one that begins it, so that YYYY is never read as YY twice.
const DateField kDateFields[] = {
    {VX_T("YYYY"), &LocalDateTime::year, 4, 0}, {VX_T("YY"), &LocalDateTime::year, 2, kCentury},
    {VX_T("MM"), &LocalDateTime::month, 2, 0},  {VX_T("DD"), &LocalDateTime::day, 2, 0},
    {VX_T("hh"), &LocalDateTime::hour, 2, 0},   {VX_T("mm"), &LocalDateTime::minute, 2, 0},
    {VX_T("ss"), &LocalDateTime::second, 2, 0},
};

constexpr vstring_view kDefaultDateFormat = VX_T("YYYYMMDD");
constexpr int32_t kDecimalBase = 10;

// Appends value in decimal with at least `digits` digits, zeros in front.
void AppendNumber(vstring& out, int32_t value, int32_t digits) {
    if (value < 0) out += VX_T('-');
    vchar reversed[16];
    int32_t count = 0;
    for (uint32_t rest = static_cast<uint32_t>(std::abs(static_cast<int64_t>(value)));
         rest != 0 || count < digits; rest /= kDecimalBase) {
        reversed[count++] = static_cast<vchar>(VX_T('0') + rest % kDecimalBase);
    }
    while (count > 0) out += reversed[--count];
}

// The field whose letters begin `rest`, or null.
const DateField* FieldAt(vstring_view rest) {
    for (const DateField& field : kDateFields) {
        if (rest.substr(0, field.letters.size()) == field.letters) return &field;
    }
    return nullptr;
}

}  // namespace

vstring FormatDate(const LocalDateTime& date, vstring_view format) {
    if (format.empty()) format = kDefaultDateFormat;
    vstring out;
    while (!format.empty()) {
        const DateField* field = FieldAt(format);
        if (field == nullptr) {
            out += format.front();
            format.remove_prefix(1);
            continue;
        }
        const int32_t value = date.*(field->value);
        AppendNumber(out, field->modulus == 0 ? value : value % field->modulus, field->digits);
        format.remove_prefix(field->letters.size());
    }
    return out;
}
