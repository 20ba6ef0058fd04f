// The logo is a badge with the name on it in leaning chrome. Only the upright letters and the colours are
// drawn by hand; the compiler leans, lights and mounts them.
#include "ui-full/logo.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// `chrome` has one colour for each of these rows, so a change of height needs a new colour list as
// well as new lettering.
constexpr int letter_height = 23;
using Strip = std::array<std::string_view, letter_height>;

// How much of a pixel a letter covers, from nothing to all of it.
constexpr std::string_view coverage_scale = " .:+#";

// The name, in three strips that stand side by side.
constexpr std::array<Strip, 3> lettering = {{
    {
        "+#####+            +#####+    :+################   ######               ",
        ".######.          .######.   +##################   ######               ",
        " ######:          :######   +###################   ######               ",
        " :######          ######:  :####################   ######               ",
        " .######.        .######.  +####################   ######               ",
        "  +#####+        +#####+   ######:                 ######               ",
        "  .######        ######.   ######                  ######               ",
        "   ######:      :######    ######                  ######               ",
        "   :#####+      +#####:    ######                  ######               ",
        "    ######.    .######     ###################     ######               ",
        "    +#####+    +#####+     ###################     ######               ",
        "    .######    ######.     ###################     ######               ",
        "     +#####:  :#####+      ###################     ######               ",
        "     :#####+  +#####:      ###################     ######               ",
        "      ######..######       ######                  ######               ",
        "      :#####::#####:       ######                  ######               ",
        "      .############.       ######                  ######               ",
        "       +##########+        ######:                 ######+              ",
        "       .##########.        +####################   +##################  ",
        "        ##########         :####################   :##################  ",
        "        :########:          +###################    +#################  ",
        "        .########.           +##################     +################  ",
        "         +######+             :+################      :+##############  ",
    },
    {
        "#######+              +#######       :+#############+:       ##################+.     ",
        "########.            .########     .###################.     ####################+    ",
        "#########            #########    .#####################.    #####################+   ",
        "#########:          :#########    #######################    ######################.  ",
        "##########          ##########   :#######################:   ######################+  ",
        "##########+        +##########   +#####+.         .+#####+   ######          +######  ",
        "###########.      .###########   ######.           .######   ######           ######  ",
        "###########+      +###########   ######             ######   ######           ######  ",
        "############:    :############   ######             ######   ######           ######  ",
        "######:######    ######:######   ######             ######   ######          +######  ",
        "###### +#####:  :#####+ ######   ######             ######   ######################+  ",
        "###### .######..######. ######   ######             ######   ######################.  ",
        "######  +#####++#####+  ######   ######             ######   #####################+   ",
        "######  .############.  ######   ######             ######   ####################+    ",
        "######   :##########:   ######   ######             ######   ##################+.     ",
        "######    ##########    ######   ######             ######   ######     +######:      ",
        "######    .########.    ######   ######.           .######   ######     .#######.     ",
        "######     +######+     ######   +#####+.         .+#####+   ######      :#######     ",
        "######     .######.     ######   :#######################:   ######       +######+    ",
        "######      :####:      ######    #######################    ######        #######:   ",
        "######                  ######    .#####################.    ######        .#######.  ",
        "######                  ######     .###################.     ######         :######+  ",
        "######                  ######       :+#############+:       ######          +######+ ",
    },
    {
        "         .#######.           ######+           ######  ######################",
        "         +#######+           #######+          ######  ######################",
        "         #########           ########:         ######  ######################",
        "        :#########:          #########:        ######  ######################",
        "        ###########          ##########.       ######  ######################",
        "       :###########:         ###########.      ######          ######        ",
        "       +#####.#####+         ###########+      ######          ######        ",
        "      .#####+ +#####.        ############+     ######          ######        ",
        "      +#####. .#####+        #############:    ######          ######        ",
        "     .######   ######.       ######+#######:   ######          ######        ",
        "     :#####:   :#####:       ###### +#######.  ######          ######        ",
        "     ######.   .######       ###### .########. ######          ######        ",
        "    :#####+     +#####:      ######  .#######+ ######          ######        ",
        "    +#####.     .#####+      ######   :#######+######          ######        ",
        "   .###################.     ######    :#############          ######        ",
        "   +###################+     ######     +############          ######        ",
        "  .#####################.    ######      +###########          ######        ",
        "  :#####################:    ######      .###########          ######        ",
        "  #######################    ######       .##########          ######        ",
        " :######           ######:   ######        :#########          ######        ",
        " ######:           :######   ######         :########          ######        ",
        ".######.           .######.  ######          +#######          ######        ",
        "+#####+             +#####+  ######           +######          ######        ",
    },
}};

// Strips may differ in width, but the rows within one may not, or the strips after it would be out
// of line. A missing row leaves an empty view at the end of the array, which fails the length
// test. A character outside the scale would have no position for `letters_row` to use as its
// coverage.
constexpr bool is_well_drawn(const Strip& strip) {
    return std::ranges::all_of(strip, [&](std::string_view row) {
        return row.size() == strip[0].size() && row.find_first_not_of(coverage_scale) == std::string_view::npos;
    });
}
static_assert(std::ranges::all_of(lettering, is_well_drawn), "a row has another length, or a stray character");

// One colour for each row of the letters: sky, a dark horizon, and the glow of the ground.
constexpr std::array<u32, letter_height> chrome = {
    0x3068D8, 0x3878E0, 0x4888E8, 0x5898F0, 0x70B0F8, 0x88C0F8, 0xA0D0F8, 0xB8E0F8,
    0xD0E8F8, 0xE8F8F8, 0xF8F8F8, 0xF8F8F8, 0x882818, 0xB03818, 0xD05018, 0xE86818,
    0xF88820, 0xF8A028, 0xF8B838, 0xF8C850, 0xF8D870, 0xF8E898, 0xF8F0C0,
};

// The badge's rim from the outside in. It begins with the two colours of the frame that the badge sits on.
constexpr std::array<u32, 3> rim = {0xC00000, 0xC0C0C0, 0x000000};
// The enamel fades from the first colour at the top of the logo towards the second at the bottom.
constexpr u32 enamel_top = 0x182058;
constexpr u32 enamel_bottom = 0x000418;
constexpr u32 black = 0x000000;
constexpr u32 white = 0xFFFFFF;

constexpr int badge_margin = 3; // dark rows above and below, which keep the badge off a menu's first line
// The inset shrinks by one pixel a row, so this is also the number of rows that the slanted part
// takes.
constexpr int point_length = 15;
// Where the lowest row of letters starts. The top row starts five whole pixels further right, at
// 24, because of the lean.
constexpr int letters_left = 19;
constexpr int letters_top = 8;
constexpr int rows_per_lean = 4; // the letters lean one pixel to the right in this many rows
// Used both downwards and to the right, so the shadow falls away from the lit edges.
constexpr int shadow_offset = 2;

// Shares of a pixel are counted in parts of this.
constexpr int whole = (coverage_scale.size() - 1) * rows_per_lean;

using Row = std::array<u32, logo_width>;
using Coverage = std::array<int, logo_width>;

// Mixes each component on its own, by weights that add up to `whole`, which is 16. A share of 0
// gives `under` and 16 gives `over`; it must stay within that range. Half of each enamel colour, a
// share of 8, makes 0x0C1238. A weighted mean never exceeds the larger component, so nothing
// carries into the neighbouring one.
constexpr u32 blend(u32 under, u32 over, int share) {
    u32 colour = 0;
    for (const unsigned shift : {0, 8, 16}) {
        colour |= (bits(under, shift, 8) * (whole - share) + bits(over, shift, 8) * share) / whole << shift;
    }
    return colour;
}

// The ends of the badge come to a point at the height of the frame's lines.
constexpr Row badge_row(int y) {
    // Counts rows inwards from the nearer of the top and bottom edges, with 0 as the first row of
    // the rim. The margin's rows come out negative and stay black.
    const int from_edge = std::min(y, logo_height - 1 - y) - badge_margin;
    if (from_edge < 0) {
        return {};
    }
    // The first row of the rim is set in by 15 pixels at each end, the eleventh by 5, and from the
    // sixteenth on the badge has its full width.
    const int inset = std::max(0, point_length - from_edge);
    // As `y` stays below `logo_height`, the share goes from 0 to 15 at most, so the last row stops
    // just short of `enamel_bottom`.
    const u32 enamel = blend(enamel_top, enamel_bottom, y * whole / logo_height);
    Row row{};
    for (int x = inset; x < logo_width - inset; ++x) {
        // The distance to the nearest edge picks the colour: 0 to 2 are the rim, and anything
        // deeper is enamel. With `from_edge` at 1 the inset is 14, so pixel 14 takes the outer
        // colour and every pixel from 15 to its mirror image takes the second one.
        const int depth = std::min({from_edge, x - inset, logo_width - 1 - inset - x});
        row[x] = depth < std::ssize(rim) ? rim[depth] : enamel;
    }
    return row;
}

// A row of the leaning letters. A lean of part of a pixel spreads each pixel over two.
constexpr Coverage letters_row(int y) {
    Coverage coverage{};
    const int row = y - letters_top;
    // Callers also ask for rows above the current one, even above the logo, so any row without
    // letters has to yield zero coverage.
    if (row < 0 || row >= letter_height) {
        return coverage;
    }
    // The lowest row does not lean and the top one leans by 22 quarters of a pixel. That is 5
    // whole pixels and a spill of 2 quarters.
    const int lean = letter_height - 1 - row;
    const int spill = lean % rows_per_lean;
    int x = letters_left + lean / rows_per_lean;
    for (const Strip& strip : lettering) {
        // `x` runs on from one strip to the next, which sets them side by side.
        for (const char pixel : strip[row]) {
            const int covered = static_cast<int>(coverage_scale.find(pixel));
            // With a spill of 2, a full pixel of 4 puts 8 parts here and 8 in the next column. The
            // pixel after it adds its own first 8 there, so a solid area sums to 16 again and no
            // column can exceed `whole`.
            coverage[x] += covered * (rows_per_lean - spill);
            // The step to the right happens inside the index, so the spill lands where the next
            // pixel starts. The last pixel therefore needs one column beyond the lettering. Since
            // this runs in constant evaluation, lettering too wide for `logo_width` stops the
            // build.
            coverage[++x] += covered * spill;
        }
    }
    return coverage;
}

// Paints from back to front: the badge, then the shadow, then the letters. The coverage of three
// different rows is needed, since the light depends on the row above and the shadow repeats the
// row two higher.
constexpr Row paint_row(int y) {
    const Coverage letters = letters_row(y);
    const Coverage above = letters_row(y - 1);
    const Coverage shadow = letters_row(y - shadow_offset);
    Row row = badge_row(y);
    // Starting at `letters_left` skips columns that hold no letters, and keeps `x - shadow_offset`
    // and `x - 1` from going below 0.
    for (int x = letters_left; x < logo_width; ++x) {
        // The shadow darkens the badge even where a letter will cover it, so that the soft edges
        // of a letter blend with the shadow behind them.
        row[x] = blend(row[x], black, shadow[x - shadow_offset]);
        // Coverage above zero also proves that `y` is a row of the letters, which the index into
        // `chrome` relies on.
        if (letters[x] > 0) {
            // Edges that face up or to the left catch the light.
            const int light = std::max(whole - above[x], (whole - letters[x - 1]) / 2);
            // An edge with nothing above it has a light of 16 and goes 12 sixteenths of the way to
            // white. One with nothing to its left has 8 and goes 6. Inside a letter the light is 0
            // and the plain chrome colour remains. The outer blend then lets a partly covered
            // pixel show what lies beneath.
            row[x] = blend(row[x], blend(chrome[y - letters_top], white, light * 3 / 4), letters[x]);
        }
    }
    return row;
}

// Each row is a constant of its own, because compilers limit the work that one constant may take.
template <int Y>
constexpr Row painted_row = paint_row(Y);

// The sequence names the rows 0 to `logo_height` - 1, and the expansion lists them in that order,
// top row first. Going through pointers avoids copying whole rows.
template <int... Y>
constexpr LogoData pack_rows(std::integer_sequence<int, Y...>) {
    LogoData data{};
    int next = 0;
    for (const Row* row : {&painted_row<Y>...}) {
        for (const u32 colour : *row) {
            // Keeps the top five bits of each component. The first chrome colour, 0x3068D8,
            // becomes 6, 13 and 27.
            const u16 word = bits(colour, 19, 5) << logo_redshift | bits(colour, 11, 5) << logo_greenshift |
                             bits(colour, 3, 5) << logo_blueshift;
            // The low byte goes first whatever the host's byte order, so the data must be read
            // back as little-endian pairs.
            data[next++] = low_byte(word);
            data[next++] = high_byte(word);
        }
    }
    return data;
}

} // namespace

constexpr LogoData logo = pack_rows(std::make_integer_sequence<int, logo_height>{});
