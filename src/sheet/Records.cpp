/*
 * Converts field numbers and twips to their stored or shown form, and sets the table sizes and
 * spine defaults that reading a project starts from.
 */
#include "sheet/Records.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"

std::string FormatFieldNumber(int32_t value, int16_t digits)
{
    if (digits < 1 || digits > 4)
        return {};
    return rt::FormatDigits(value, std::string(static_cast<size_t>(digits), '0'));
}

int16_t Twips16(double twips)
{
    // NaN would pass through the clamp, and lround has no defined result for it.
    if (std::isnan(twips))
        return 0;
    // Clamped before the cast: 40000 gives 32767, not a negative number.
    return static_cast<int16_t>(std::lround(std::clamp<double>(twips, INT16_MIN, INT16_MAX)));
}

std::optional<int16_t> FieldNumberOf(std::string_view text)
{
    const std::optional<int16_t> n = rt::CInt(rt::Val(text));
    // Zero is refused like a failed conversion.
    if (!n || *n == 0)
        return std::nullopt;
    return n;
}

void SizeRecordTables(ProjectTables& t, TableMoment moment)
{
    struct Bounds {
        int texts, layerTexts, charFields, numFields, pictures;
    };
    const Bounds b = moment == TableMoment::Startup      ? Bounds{100, 50, 100, 50, 50}
                     : moment == TableMoment::NewProject ? Bounds{100, 50, 100, 100, 50}
                                                         : Bounds{100, 50, 50, 50, 50};
    t.ObjRecs.Resize(b.texts);
    t.ObjInRecs.Resize(b.layerTexts);
    t.CharFieldRecs.Resize(b.charFields);
    t.NumFieldRecs.Resize(b.numFields);
    t.PicRecs.Resize(b.pictures);
}

SpineSettings DefaultSpine()
{
    // The older file layout holds no spine colours or size, so a project read from it keeps these.
    SpineSettings s;
    s.FolderBackColor = 0xFFFFFF;
    s.FolderFontSize = 8;
    return s;
}
