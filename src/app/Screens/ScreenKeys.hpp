/*
 * Defines a closed set of constants that pair a dense index with a text. Comparison goes by the
 * index alone, and the text is for display and naming. Adding a key takes four matching edits: the
 * declaration, kCount, the definition with the next free index, and the entry at that same
 * position in all().
 */
#pragma once
// The keys that name screens. Only the constants below exist, so a key that names no
// screen cannot be written; each carries its text, which is also the screen's class
// name and the name of its screen view.
#include <array>
#include <compare>
#include <string>
#include <string_view>

class ScreenKey {
public:
    // Declared const here and defined constexpr below the class, because ScreenKey is still an
    // incomplete type inside its own body.
    static const ScreenKey Taximeter_Screen;
    static const ScreenKey Limit_Screen;
    static const ScreenKey Position_Screen;
    static const ScreenKey SavedPositions_Screen;
    static const ScreenKey Driver_Screen;
    static const ScreenKey Units_Screen;
    static const ScreenKey Unit_Screen;
    static const ScreenKey Currency_Screen;
    static const ScreenKey BasePrice_Screen;
    static const ScreenKey Cost_Screen;
    static const ScreenKey Waitingprice_Screen;
    static const ScreenKey Route_Screen;
    static const ScreenKey SavedRoutes_Screen;
    static const ScreenKey RouteDetails_Screen;
    static const ScreenKey Statistics_Screen;
    static const ScreenKey Language_Screen;
    static const ScreenKey Setting_Screen;
    static const ScreenKey Business_Screen;
    static const ScreenKey Tariffs_Screen;
    static const ScreenKey TariffPlan_Screen;

    // Sizes the array in all(). As ScreenKey has no default constructor, a list with too few or
    // too many entries does not compile; a wrong order does, unnoticed.
    static constexpr std::size_t kCount = 20;
    static const std::array<ScreenKey, kCount>& all();

    // The view points into a string literal, so it stays valid for the whole run.
    constexpr std::string_view text() const { return text_; }
    std::string str() const { return std::string(text_); }
    // Position in all(): a dense index for tables.
    constexpr std::size_t index() const { return index_; }

    // The text is not compared, so two keys given the same index would count as equal.
    constexpr bool operator==(const ScreenKey& o) const { return index_ == o.index_; }
    // Orders by index, not by alphabet: Taximeter_Screen (0) comes before Limit_Screen (1). This
    // lets keys serve in ordered containers.
    constexpr auto operator<=>(const ScreenKey& o) const { return index_ <=> o.index_; }

private:
    // Private, so other code can copy the constants but not make new keys.
    constexpr ScreenKey(std::size_t index, std::string_view text) : index_(index), text_(text) {}
    std::size_t index_;
    std::string_view text_;
};

// Inline, so every source file that includes this header shares one object per key. The indices
// run from 0 to kCount - 1 without gaps, and nothing checks that a text matches its constant's
// name.
inline constexpr ScreenKey ScreenKey::Taximeter_Screen{0, "Taximeter_Screen"};
inline constexpr ScreenKey ScreenKey::Limit_Screen{1, "Limit_Screen"};
inline constexpr ScreenKey ScreenKey::Position_Screen{2, "Position_Screen"};
inline constexpr ScreenKey ScreenKey::SavedPositions_Screen{3, "SavedPositions_Screen"};
inline constexpr ScreenKey ScreenKey::Driver_Screen{4, "Driver_Screen"};
inline constexpr ScreenKey ScreenKey::Units_Screen{5, "Units_Screen"};
inline constexpr ScreenKey ScreenKey::Unit_Screen{6, "Unit_Screen"};
inline constexpr ScreenKey ScreenKey::Currency_Screen{7, "Currency_Screen"};
inline constexpr ScreenKey ScreenKey::BasePrice_Screen{8, "BasePrice_Screen"};
inline constexpr ScreenKey ScreenKey::Cost_Screen{9, "Cost_Screen"};
inline constexpr ScreenKey ScreenKey::Waitingprice_Screen{10, "Waitingprice_Screen"};
inline constexpr ScreenKey ScreenKey::Route_Screen{11, "Route_Screen"};
inline constexpr ScreenKey ScreenKey::SavedRoutes_Screen{12, "SavedRoutes_Screen"};
inline constexpr ScreenKey ScreenKey::RouteDetails_Screen{13, "RouteDetails_Screen"};
inline constexpr ScreenKey ScreenKey::Statistics_Screen{14, "Statistics_Screen"};
inline constexpr ScreenKey ScreenKey::Language_Screen{15, "Language_Screen"};
inline constexpr ScreenKey ScreenKey::Setting_Screen{16, "Setting_Screen"};
inline constexpr ScreenKey ScreenKey::Business_Screen{17, "Business_Screen"};
inline constexpr ScreenKey ScreenKey::Tariffs_Screen{18, "Tariffs_Screen"};
inline constexpr ScreenKey ScreenKey::TariffPlan_Screen{19, "TariffPlan_Screen"};

// Defined after the constants because the compile-time array needs their values. The entries stand
// in index order, so all()[k.index()] == k: RouteDetails_Screen has index 13 and is the fourteenth
// entry.
inline const std::array<ScreenKey, ScreenKey::kCount>& ScreenKey::all() {
    static constexpr std::array<ScreenKey, kCount> keys = {
        Taximeter_Screen,    Limit_Screen,   Position_Screen,    SavedPositions_Screen, Driver_Screen,
        Units_Screen,        Unit_Screen,    Currency_Screen,    BasePrice_Screen,      Cost_Screen,
        Waitingprice_Screen, Route_Screen,   SavedRoutes_Screen, RouteDetails_Screen,   Statistics_Screen,
        Language_Screen,     Setting_Screen, Business_Screen,    Tariffs_Screen,        TariffPlan_Screen,
    };
    return keys;
}
