// Every picture the scenes name must be a file the window can rasterise: an SVG document
// with a viewBox of the shape the scenes draw it at. Fruit pictures must show their own value,
// drawn as paths: text elements depend on the fonts of whatever rasterises the picture.

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "spawn/ValueLadder.h"

namespace {

namespace fs = std::filesystem;

// Three steps up from this source file: out of content, out of tests, to the root that holds
// assets. It does not depend on the directory the test runs in.
fs::path AssetsFolder() { return fs::path(__FILE__).parent_path().parent_path().parent_path() / "assets"; }

// What a small XML reader learns of a picture: the first error, if any, the root element's
// name and attributes, the character data of every <text> element and the aria-label of
// every element that has one (the lettering drawn as paths names what it spells so).
struct Picture {
  // Empty means the document was read to its end without a complaint. Load fills this struct by
  // position, so the order of the fields matters there.
  std::string error;
  std::string root;
  std::map<std::string, std::string> rootAttributes;
  std::vector<std::string> texts;
  std::vector<std::string> labels;
};

// Reads a document in one pass, with a cursor that moves forward through the text. It knows just
// enough XML for the pictures: elements, quoted attributes, character data, comments and
// processing instructions. A DOCTYPE or CDATA section counts as an error, as no name follows its
// "<". Entities are kept as written, not decoded.
class XmlReader {
 public:
  explicit XmlReader(std::string source) : s_(std::move(source)) {}

  // Call once per reader, as the cursor is left where reading stopped. The first construct that
  // sets an error ends the loop, and what was gathered until then is still returned.
  Picture Read() {
    Picture picture;
    // The names of the elements not yet closed, outermost first. Empty both before the root and
    // after it, so picture.root tells these two apart.
    std::vector<std::string> open;
    std::string text;
    while (picture.error.empty() && i_ < s_.size()) {
      if (s_[i_] != '<') {
        if (open.empty() && !std::isspace(static_cast<unsigned char>(s_[i_]))) picture.error = "text outside the root";
        // Entity only looks ahead; the ampersand and what follows are then added to the text like
        // other characters.
        if (s_[i_] == '&' && !Entity()) picture.error = "bad entity";
        text += s_[i_++];
      } else if (Skip("<?", "?>") || Skip("<!--", "-->")) {
      } else if (s_.compare(i_, 2, "</") == 0) {
        i_ += 2;
        const std::string name = Name();
        if (open.empty() || open.back() != name || !Expect(">")) {
          picture.error = "unbalanced </" + name + ">";
        } else {
          // An element written <text></text> adds an empty string, so a test that expects no texts
          // catches it too.
          if (name == "text") picture.texts.push_back(text);
          open.pop_back();
        }
      } else {
        ++i_;
        const std::string name = Name();
        // With nothing open and a root already known, this would be a second root: in <svg/><svg/>
        // the first closes itself, and the second ends up here.
        if (name.empty() || (open.empty() && !picture.root.empty())) {
          picture.error = "bad or second root element";
          break;
        }
        std::map<std::string, std::string> attributes;
        if (!Attributes(attributes)) {
          picture.error = "bad attributes of <" + name + ">";
          break;
        }
        // Taken before the self-closing check below, so that <path aria-label="8"/> counts as
        // well.
        if (const auto label = attributes.find("aria-label"); label != attributes.end())
          picture.labels.push_back(label->second);
        if (picture.root.empty()) {
          picture.root = name;
          picture.rootAttributes = attributes;
        }
        // On a mismatch Expect has skipped nothing but white space, so the plain ">" can still be
        // tried. A self-closed element is never pushed, since no closing tag will come for it.
        if (Expect("/>")) continue;
        if (!Expect(">")) picture.error = "unclosed <" + name;
        open.push_back(name);
        text.clear();
      }
    }
    // Reached when the input ends early, as in <svg><g>. A wrong closing tag, as in
    // <svg><g></svg>, has been reported in the loop already.
    if (picture.error.empty() && !open.empty()) picture.error = "<" + open.back() + "> never closed";
    if (picture.error.empty() && picture.root.empty()) picture.error = "no root element";
    return picture;
  }

 private:
  // Tells whether the cursor was at start, and if so moves it behind the next end. Without an end
  // the rest of the document is consumed, so one that opens this way before its root is reported
  // as having no root.
  bool Skip(const char* start, const char* end) {
    if (s_.compare(i_, std::strlen(start), start) != 0) return false;
    const std::size_t close = s_.find(end, i_);
    i_ = close == std::string::npos ? s_.size() : close + std::strlen(end);
    return true;
  }
  // Consumes the token, with any white space before it. When the token is not there, the white
  // space stays consumed.
  bool Expect(const char* token) {
    SkipSpace();
    if (s_.compare(i_, std::strlen(token), token) != 0) return false;
    i_ += std::strlen(token);
    return true;
  }
  void SkipSpace() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Returns an empty string, with the cursor unmoved, when no name character is there; callers
  // take that as an error. The casts are needed because isalnum is undefined for negative char
  // values, which UTF-8 bytes can be.
  std::string Name() {
    const std::size_t start = i_;
    while (i_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '-' || s_[i_] == ':' ||
                              s_[i_] == '_' || s_[i_] == '.'))
      ++i_;
    return s_.substr(start, i_ - start);
  }
  // Leaves the cursor on the ">" or "/" that ends the list, for Read to check. False on a repeated
  // name, a missing "=" or quote, a "<" within a value, or the end of the input.
  bool Attributes(std::map<std::string, std::string>& out) {
    for (;;) {
      SkipSpace();
      if (i_ >= s_.size()) return false;
      if (s_[i_] == '>' || s_[i_] == '/') return true;
      const std::string name = Name();
      if (name.empty() || out.count(name) || !Expect("=")) return false;
      SkipSpace();
      if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) return false;
      // The value runs to the next quote of the same kind, so the other kind may occur inside it.
      const char quote = s_[i_++];
      const std::size_t close = s_.find(quote, i_);
      if (close == std::string::npos) return false;
      const std::string value = s_.substr(i_, close - i_);
      if (value.find('<') != std::string::npos) return false;
      out[name] = value;
      i_ = close + 1;
    }
  }
  bool Entity() {
    const std::size_t end = s_.find(';', i_);
    // The semicolon must come at most seven characters after the ampersand: &amp; has it at four.
    // In "a & b" with no semicolon following, the ampersand is refused.
    return end != std::string::npos && end - i_ < 8;
  }

  std::string s_;
  // Never beyond s_.size(). string::compare accepts a position equal to the size but throws for a
  // larger one, so code that moves the cursor must keep to this.
  std::size_t i_ = 0;
};

Picture Load(const std::string& name) {
  std::ifstream file(AssetsFolder() / (name + ".svg"), std::ios::binary);
  // The root stays empty as well, so a missing file fails each check of ExpectSvg and not only the
  // first.
  if (!file) return {"missing file", {}, {}, {}, {}};
  std::stringstream content;
  content << file.rdbuf();
  return XmlReader(content.str()).Read();
}

// Width over height of the root's viewBox, or 0 when it has none of positive size.
double Aspect(const Picture& picture) {
  const auto box = picture.rootAttributes.find("viewBox");
  if (box == picture.rootAttributes.end()) return 0;
  std::istringstream numbers(box->second);
  double x = 0, y = 0, w = 0, h = 0;
  // The numbers must be separated by white space: "0 0 100 150" gives about 0.667, while
  // "0,0,100,150" stops at the first comma and gives 0.
  if (!(numbers >> x >> y >> w >> h) || w <= 0 || h <= 0) return 0;
  return w / h;
}

// These checks are not fatal, so the caller goes on to report shape and labels for the same
// picture.
void ExpectSvg(const Picture& picture) {
  EXPECT_EQ(picture.error, "");
  EXPECT_EQ(picture.root, "svg");
  const auto xmlns = picture.rootAttributes.find("xmlns");
  EXPECT_TRUE(xmlns != picture.rootAttributes.end() && xmlns->second == "http://www.w3.org/2000/svg");
}

TEST(Assets, EveryFruitIsASquareSvgShowingItsValue) {
  struct Skin {
    const char* name;
    int largest;
  };
  const Skin skins[] = {
      {"Scene1", 4096},      // drop boards add 4096 as a thirteenth rung
      {"Scene2", 4096},      //
      {"Scene3", 4096},      //
      {"Scene6", 2048},      // turn boards stop at the twelve rungs
      {"Scene6/6x2", 2048},  //
  };
  for (const Skin& skin : skins) {
    // Doubling from 1 gives thirteen values up to 4096 and twelve up to 2048, each with a picture
    // of its own.
    for (int value = 1; value <= skin.largest; value *= 2) {
      const std::string name = "fruits/" + orchard::TemplatePath(skin.name, value);
      SCOPED_TRACE(name);
      Picture picture = Load(name);
      ExpectSvg(picture);
      EXPECT_DOUBLE_EQ(Aspect(picture), 1.0);
      EXPECT_EQ(picture.texts, std::vector<std::string>{});
      // The whole list is compared, so a second label fails just as a missing or wrong one does.
      EXPECT_EQ(picture.labels, std::vector<std::string>{std::to_string(value)});
    }
  }
}

TEST(Assets, EveryUiPictureIsAnSvgOfItsShape) {
  struct Ui {
    const char* name;
    double aspect;  // width over height, as the scenes place it
  };
  const Ui pictures[] = {
      {"bg_menu", 9.0 / 16},
      {"bg_turn", 9.0 / 16},
      {"bg_turn2", 9.0 / 16},
      {"bg_drop1", 9.0 / 16},
      {"bg_drop2", 9.0 / 16},
      {"bg_drop3", 9.0 / 16},
      {"bg_results", 9.0 / 16},
      {"bg_menu_wide", 2},
      {"bg_turn_wide", 2},
      {"bg_turn2_wide", 2},
      {"bg_drop1_wide", 2},
      {"bg_drop2_wide", 2},
      {"bg_drop3_wide", 2},
      {"bg_results_wide", 2},
      {"button_green", 3.8},
      {"button_orange", 3.8},
      {"button_purple", 3.8},
      {"button_home", 1},
      {"button_again", 1},
      {"button_sound_on", 1},
      {"button_sound_off", 1},
      {"button_drop1", 1},
      {"button_drop3", 1},
      {"stick_ring", 1},
      {"stick_knob", 1},
      {"board_frame", 1},
      {"board_frame2", 1},
      {"drop_grid", 600.0 / 1025},
      {"danger_line", 12.8},
      {"warning", 1},
      {"burst_e1", 1},
      {"burst_e2", 1},
      {"particle", 1},
      {"panel_win", 860.0 / 760},
      {"panel_gameover", 860.0 / 620},
      {"panel_results", 0.9},
      {"score_plate", 430.0 / 210},
      {"win_badge", 1},
      {"tile_shadow", 1},
      {"icon", 1},
      {"new_best", 640.0 / 180},
      {"best_cup", 1},
      {"hint_drop", 1.5},
      {"hint_turn", 1},
      {"countdown_1", 100.0 / 150},
      {"countdown_5", 100.0 / 150},
  };
  for (const Ui& ui : pictures) {
    SCOPED_TRACE(ui.name);
    const Picture picture = Load(std::string("ui/") + ui.name);
    ExpectSvg(picture);
    // The tolerance is 2 % of the expected ratio: for 3.8 that is 0.076, so 380 x 100 passes and
    // 370 x 100 does not. A picture without a usable viewBox has ratio 0 and fails.
    EXPECT_NEAR(Aspect(picture), ui.aspect, ui.aspect * 0.02);
    EXPECT_EQ(picture.texts, std::vector<std::string>{});
  }
}

TEST(Assets, EveryDigitIsACellShowingItsDigit) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string name = std::string("ui/digit_") + digit;
    SCOPED_TRACE(name);
    const Picture picture = Load(name);
    ExpectSvg(picture);
    // An absolute tolerance here: ratios from about 0.657 to 0.677 pass.
    EXPECT_NEAR(Aspect(picture), 100.0 / 150, 0.01);
    EXPECT_EQ(picture.labels, std::vector<std::string>{std::string(1, digit)});
  }
}

// The other tests rely on an empty error meaning a well-formed picture, so the reader itself is
// held to both sides: it must accept the good documents and refuse the broken ones.
TEST(Assets, ReaderRejectsBrokenDocuments) {
  struct Case {
    const char* source;
    bool good;
  };
  const Case cases[] = {
      {"<svg xmlns='x'><g><path d='M0,0'/></g></svg>", true},      // nested and self-closed elements
      {"<?xml version='1.0'?><!-- note --><svg a=\"1\"/>", true},  // declaration and comment before the root
      {"<svg><g></svg>", false},                                   // element left open
      {"<svg><g></h></svg>", false},                               // mismatched close
      {"<svg a='1' a='2'/>", false},                               // repeated attribute
      {"<svg a=1/>", false},                                       // unquoted value
      {"<svg/><svg/>", false},                                     // two roots
      {"<svg><text>a & b</text></svg>", false},                    // bare ampersand
      {"", false},                                                 // nothing at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Only whether there is an error is compared, so the wording of the messages can change
    // freely.
    EXPECT_EQ(XmlReader(c.source).Read().error.empty(), c.good);
  }
}

}  // namespace
