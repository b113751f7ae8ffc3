#pragma once

#include <cstddef>

namespace inkhaven::store {

// The pick lists that drop-downs offer. Most are columns of Listdata (loadlist fills them);
// the last two belong to the current book and are refilled whenever a book is selected.
enum class PickList {
    BookType,
    Genre,
    Gender,
    Special,
    Weather,
    Mood,
    Genotype,
    BodyType,
    Education,
    Occupation,
    FaceType,
    Height,
    HairType,
    Role,
    LocationType,
    CastNames, // the current book's character nick names
    PlotCodes, // the current book's plot codes
};
inline constexpr std::size_t pickListCount = std::size_t(PickList::PlotCodes) + 1;

} // namespace inkhaven::store
