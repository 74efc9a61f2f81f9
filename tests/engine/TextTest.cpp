/*
 * Follows text from a markup string to drawn pixels. RichText splits a string into styled runs,
 * TextLayout breaks runs into lines and glyph quads inside a box, and a label on a canvas brings
 * both together for the off-screen backend to draw. Several box sizes are worked out from
 * measurements of the default font, so the layout tests that need it stop early if it can't be
 * loaded. The helpers build layout input directly, which keeps markup parsing out of the layout
 * tests.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/OffscreenBackend.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFactory.h"

using namespace eng;

namespace {

struct ExpectedRun {
    std::string text;
    const char* color;  // "#RRGGBB" or null
};

// Shifting right by 8 drops the alpha byte, so #FF000080 comes out as #FF0000 and transparency
// needs its own check. A run without a colour gives "none", which no hex string can equal.
std::string Hex(const std::optional<Color>& c) {
    if (!c) return "none";
    return fmt::format("#{:06X}", c->ToRGBA8() >> 8);
}

// One run with default styling, so a layout result depends on the text and the settings alone.
std::vector<TextRun> Plain(const std::string& s) {
    TextRun r;
    r.text = s;
    return {r};
}

TextSettings Box(float w, float h, int size = 20) {
    TextSettings s;
    s.fontSize = size;
    s.size = {w, h};
    return s;
}

}  // namespace

TEST(TextTest, ColourMarkupParsesAndMalformedTagsStayVisible) {
    struct Case {
        const char* markup;
        std::vector<ExpectedRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", nullptr}}},
        {"a<color=#FF0000>b</color>c", {{"a", nullptr}, {"b", "#FF0000"}, {"c", nullptr}}},
        {": <color=#E37D23>12</color> m", {{": ", nullptr}, {"12", "#E37D23"}, {" m", nullptr}}},
        {"<color=#00FFFF>服务器未开启</color>", {{"服务器未开启", "#00FFFF"}}},
        {"<COLOR=#00ff00>x</Color>", {{"x", "#00FF00"}}},
        {"<color=\"#0000FF\">q</color>", {{"q", "#0000FF"}}},
        {"<color=red>r</color>", {{"r", "#FF0000"}}},
        {"<color=#F00>s</color>", {{"s", "#FF0000"}}},
        {"<color=#FF000080>t</color>", {{"t", "#FF0000"}}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>",
         {{"a", "#FF0000"}, {"b", "#00FF00"}, {"c", "#FF0000"}}},
        // Left open: the colour runs to the end.
        {"5<color=#EECC00>x3", {{"5", nullptr}, {"x3", "#EECC00"}}},
        // Malformed or unknown: shown as written.
        {"<color=#12>x</color>", {{"<color=#12>x</color>", nullptr}}},
        {"<color=#GGHHII>x", {{"<color=#GGHHII>x", nullptr}}},
        {"x</color>", {{"x</color>", nullptr}}},
        {"<color>x", {{"<color>x", nullptr}}},
        {"<colour=#FF0000>x", {{"<colour=#FF0000>x", nullptr}}},
        {"a < b > c", {{"a < b > c", nullptr}}},
        {"<color=#EECC00>x3</col", {{"x3</col", "#EECC00"}}},
        {"<>", {{"<>", nullptr}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto runs = RichText::Parse(c.markup);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
            // A null colour in the table means the run carries no colour of its own, which is not
            // the same as white.
            EXPECT_EQ(Hex(runs[i].color), c.runs[i].color ? c.runs[i].color : "none") << c.markup;
        }
    }
    // The first three tags vanish from the text and set a field on their run. A size of 0 is
    // refused, so that tag and its closing tag stay in the text as one run.
    auto styled = RichText::Parse("<b>bold</b><size=30>big</size><i>it</i><size=0>z</size>");
    ASSERT_EQ(styled.size(), 4u);
    EXPECT_TRUE(styled[0].bold);
    EXPECT_EQ(styled[1].size, 30);
    EXPECT_TRUE(styled[2].italic);
    EXPECT_EQ(styled[3].text, "<size=0>z</size>");
    // Hex hides alpha, so it is read directly here: 0x80 is 128, about half opaque.
    EXPECT_EQ(RichText::Parse("<color=#FF000080>t")[0].color->a, 128 / 255.0f);
    EXPECT_EQ(RichText::Strip("{0}<color=#EECC00>x3</color>"), "{0}x3");
}

TEST(TextTest, UpperCasingLeavesMarkupAndCjkAlone) {
    const std::pair<const char*, const char*> cases[] =
        {
            {"sure", "SURE"},
            {"cancel OK", "CANCEL OK"},
            {"straße ça è", "STRAßE ÇA È"},
            {"привет", "ПРИВЕТ"},
            {"αβγ", "ΑΒΓ"},
            {"钓鱼 bait", "钓鱼 BAIT"},
            {"ǆ\xff", "ǆ\xef\xbf\xbd"},  // outside the mapped ranges kept; a bad byte becomes U+FFFD
        };
    for (auto& [in, out] : cases) EXPECT_EQ(ToUpperUtf8(in), out) << in;

    World world;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Text* label = UIFactory::CreateLabel(canvas->gameObject(), "<color=#ff0000>sure</color> x");
    // With rich text on, the tags are no part of the visible text. Once it is off they are
    // ordinary characters, so they show and are raised like the rest.
    label->uppercase = true;
    EXPECT_EQ(label->VisibleText(), "SURE X");
    label->supportRichText = false;
    EXPECT_EQ(label->VisibleText(), "<COLOR=#FF0000>SURE</COLOR> X");
}

TEST(TextTest, DefaultFontIsTheSystemCjkFont) {
    std::string path;
    // Starts at -1 so that the 0 expected below must have been written by the lookup.
    int index = -1;
    ASSERT_TRUE(Font::FindSystemFont(Font::kDefaultFamily, path, index));
    EXPECT_EQ(std::filesystem::path(path).filename(), "wqy-microhei.ttc");
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(Font::FindSystemFont("No Such Family Anywhere", path, index));
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    FontFace* face = font->Face(32);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->Has(U'钓'));
    EXPECT_TRUE(face->Has(U'A'));
    EXPECT_GT(face->GetGlyph(U'钓').slot.w, 10);
    EXPECT_EQ(face->GetGlyph(U' ').slot.page, -1);  // nothing to draw
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf"), nullptr);
}

TEST(TextTest, LinesWrapAtSpacesBetweenCjkCharactersAndNeverStartWithClosingPunctuation) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    // Widths for Chinese text are multiples of this advance, so a box of 3.5 holds three
    // full-width characters but not a fourth, whatever the font's exact measure.
    int cjk = font->Face(20)->Advance(U'一');

    auto latin = TextLayout::Build(Plain("hello world again"), Box(90, 200));
    // The space at which a line breaks stays at the end of that line.
    EXPECT_EQ(latin.lines, (std::vector<std::string>{"hello ", "world ", "again"}));

    auto han = TextLayout::Build(Plain("一二三四五六七八"), Box(3.5f * cjk, 200));
    EXPECT_EQ(han.lines, (std::vector<std::string>{"一二三", "四五六", "七八"}));

    // Three characters would fit, but the fourth is a comma that may not open a line, so the
    // character before it moves down as well.
    auto punct = TextLayout::Build(Plain("一二三，四"), Box(3.5f * cjk, 200));
    EXPECT_EQ(punct.lines, (std::vector<std::string>{"一二", "三，四"}));

    // At this width nothing wraps, so the newline makes the only break, and it appears in neither
    // line.
    auto breaks = TextLayout::Build(Plain("网络异常，请重试！\n错误代码: 7"), Box(1000, 200));
    EXPECT_EQ(breaks.lines, (std::vector<std::string>{"网络异常，请重试！", "错误代码: 7"}));

    // A word longer than the line breaks inside it rather than overflowing.
    auto word = TextLayout::Build(Plain("abcdefghijklmnop"), Box(60, 200));
    EXPECT_GT(word.lineCount, 1);
    EXPECT_LE(word.width, 60);

    // Nothing to wrap without a width limit.
    TextSettings overflow = Box(60, 200);
    overflow.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(Plain("abcdefghijklmnop"), overflow).lineCount, 1);
}

TEST(TextTest, TruncationAlignmentAndBestFit) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr);
    float line = static_cast<float>(font->Face(20)->lineHeight());
    std::string five = "1\n2\n3\n4\n5";

    // Two and a half line heights hold two whole lines. The third would be cut through, so it and
    // the rest are dropped until vertical overflow is allowed.
    TextSettings two = Box(200, line * 2.5f);
    EXPECT_EQ(TextLayout::Build(Plain(five), two).lineCount, 2);
    two.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(TextLayout::Build(Plain(five), two).lineCount, 5);
    // A box lower than one line still shows the first line.
    EXPECT_EQ(TextLayout::Build(Plain("tall"), Box(200, 2)).lineCount, 1);

    TextSettings centred = Box(300, 100);
    centred.alignment = TextAnchor::MiddleCenter;
    auto mid = TextLayout::Build(Plain("提示 Tips"), centred);
    // Reversed extremes let the first quad set all four bounds. The middle of the quads is then
    // compared with the middle of the 300 by 100 box, with a few units to spare because glyph
    // shapes don't fill their line evenly.
    float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
    for (auto& q : mid.quads) {
        lo = std::min(lo, q.rect.x), hi = std::max(hi, q.rect.x + q.rect.width);
        bottom = std::min(bottom, q.rect.y), top = std::max(top, q.rect.y + q.rect.height);
    }
    EXPECT_NEAR((lo + hi) / 2, 150, 3);
    EXPECT_NEAR((bottom + top) / 2, 50, 4);

    TextSettings fit = Box(200, 60);
    fit.bestFit = true;
    fit.minSize = 10;
    fit.maxSize = 40;
    // The long text has to shrink below maxSize to stay within a height of 60, while the short one
    // further down keeps the full 40.
    auto small = TextLayout::Build(Plain("恭喜获得皮肤，领取成功! Congratulations, the skin is yours"), fit);
    EXPECT_LT(small.fontSize, 40);
    EXPECT_GE(small.fontSize, 10);
    EXPECT_LE(small.height, 60);
    EXPECT_EQ(TextLayout::Build(Plain("OK"), fit).fontSize, 40);
}

TEST(TextTest, CjkAndLatinLabelsRenderGlyphPixelsInTheirRectangle) {
    World world;
    Screen::SetSize(540, 960);
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    Text* label =
        UIFactory::CreateLabel(canvas->gameObject(), "钓鱼 Fishing", 60, Color::White(), {800, 120});
    Text* red = UIFactory::CreateLabel(canvas->gameObject(), "<color=#FF0000>提示</color>", 60,
                                       Color::White(), {400, 120});
    // Canvas units are half a screen pixel here, so moving down by 400 puts the label 200 pixels
    // lower: y 450 becomes 650.
    RectTransform::Of(*red->gameObject()).SetAnchoredPosition({0, -400});
    world.Step(1.0f / 60);
    OffscreenBackend screen(540, 960);
    ASSERT_TRUE(screen.ok());
    screen.Draw(RenderPipeline::Current().drawList());

    // The label covers screen x 70..470, y 450..510; the red one y 650..710.
    auto count = [&](int x0, int y0, int x1, int y1, auto pred) {
        // The bounds are half open, so column x1 and row y1 are not counted.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += pred(screen.GetColor(x, y)) ? 1 : 0;
        return n;
    };
    // Asking for green as well as red keeps the red label out of this count.
    auto lit = [](Color c) { return c.r > 0.5f && c.g > 0.5f; };
    auto reddish = [](Color c) { return c.r > 0.5f && c.g < 0.2f && c.b < 0.2f; };
    int inside = count(70, 450, 470, 510, lit);
    EXPECT_GT(inside, 800);                      // strokes of eight glyphs at 30 px
    EXPECT_EQ(count(0, 0, 540, 440, lit), 0);    // nothing above
    EXPECT_EQ(count(0, 520, 540, 640, lit), 0);  // nothing between the labels
    // "钓鱼" alone: the first two glyph quads, from the label's lower-left corner (-400, -60).
    const auto& quads = label->layout().quads;
    ASSERT_GE(quads.size(), 2u);
    // Adding 540 moves x from the canvas centre to its left edge, and halving turns units into
    // pixels. A quad at rect.x 0 gives (0 - 400 + 540) / 2 = 70, the label's left edge.
    int x0 = static_cast<int>((quads[0].rect.x - 400 + 540) / 2),
        x1 = static_cast<int>((quads[1].rect.x + quads[1].rect.width - 400 + 540) / 2);
    EXPECT_GT(count(x0, 450, x1 + 1, 510, lit), 200);
    // The red label is 400 units wide, which is 200 pixels centred on x 270, hence 170 to 370.
    EXPECT_GT(count(170, 650, 370, 710, reddish), 150);
    EXPECT_EQ(label->layout().lineCount, 1);
}
