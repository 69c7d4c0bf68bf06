/*
 * Tests how a chip's picture descriptor is split into package, diagram and scheme names with
 * optional marker characters, and how BuildElementTabs uses those names and markers to choose the
 * page tabs and the selected tab. The tests also check how NotesFromCell and ShowNotes turn a
 * notes cell into text with CRLF line breaks.
 */
#include "element/page_set.h"

#include "core/text_encoding.h"

#include <gtest/gtest.h>

namespace chipdex {
namespace {

std::vector<std::string> captions(const ElementTabs& tabs) {
  std::vector<std::string> result;
  for (const ElementTab& tab : tabs.tabs) result.push_back(cp1251ToUtf8(tab.caption));
  return result;
}

TEST(PageSetTest, PictureNamesAndMarkersComeFromTheDescriptor) {
  // The descriptor's dot-separated fields are package, diagram and scheme. A leading "#" or "$" on
  // the diagram or scheme is kept as that name's marker. The return value packs the diagram marker
  // into the low byte and the scheme marker into the high byte; fields after the third are
  // ignored.
  struct Case {
    const char* descriptor;
    const char* package;
    const char* diagram;
    const char* scheme;
    char diagramMarker;
    char schemeMarker;
  } cases[] = {
      {"p12.#f7.s7", "p12", "f7", "s7", '#', 0},
      {"p12..$s7", "p12", "", "s7", 0, '$'},
      {"p12", "p12", "", "", 0, 0},
      {".f7", "", "f7", "", 0, 0},
      {"a.#.b.c", "a", "", "b", '#', 0},
      {"", "", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.descriptor);
    ElementState state;
    const std::uint16_t markers = ParsePictureNames(state, c.descriptor);
    EXPECT_EQ(state.PackageName, c.package);
    EXPECT_EQ(state.DiagramName, c.diagram);
    EXPECT_EQ(state.SchemeName, c.scheme);
    EXPECT_EQ(state.DiagramMarker, c.diagramMarker);
    EXPECT_EQ(state.SchemeMarker, c.schemeMarker);
    EXPECT_EQ(markers, static_cast<unsigned char>(c.diagramMarker) | static_cast<unsigned char>(c.schemeMarker) << 8);
  }
  ElementState state;
  // A 35-character name is cut to 30 characters. The diagram's "#" counts in its 30, which leaves
  // 29 letters.
  ParsePictureNames(state, std::string(35, 'x') + ".#" + std::string(35, 'y'));
  EXPECT_EQ(state.PackageName, std::string(30, 'x'));
  EXPECT_EQ(state.DiagramName, std::string(29, 'y'));  // the marker counts in the 30
}

TEST(PageSetTest, TabsShowThePagesAChipHasWithMarkerCaptions) {
  ElementState state;
  // With the first argument true, the extra-information tab is listed, and all three pictures give
  // their tabs.
  ElementTabs tabs = BuildElementTabs(state, true, ParsePictureNames(state, "p12.#f7.s7"), tnTable);
  EXPECT_EQ(captions(tabs), (std::vector<std::string>{"Таблица", "Принципиальная схема ИМС", "Схема включения",
                                                      "Габариты", "Доп. информация", "Поиск", "Где купить?",
                                                      "Каталог \"Вордис\""}));
  EXPECT_EQ(tabs.selected, 0);

  // A diagram without a marker and a scheme marked "$" both get the caption "Структурная схема".
  // With no package there is no Габариты tab, and tnScheme selects the tab at index 2.
  tabs = BuildElementTabs(state, false, ParsePictureNames(state, ".f7.$s"), tnScheme);
  EXPECT_EQ(captions(tabs), (std::vector<std::string>{"Таблица", "Структурная схема", "Структурная схема", "Поиск",
                                                      "Где купить?", "Каталог \"Вордис\""}));
  EXPECT_EQ(tabs.tabs[2].page, tnScheme);
  EXPECT_EQ(tabs.selected, 2);
}

TEST(PageSetTest, AnActivePageWithoutTabSelectsTheLastListedPageBeforeIt) {
  ElementState state;
  // With false, tnComment has no tab, so selection falls back to the last listed page before it:
  // Габариты when there is a package, otherwise Таблица.
  ElementTabs tabs = BuildElementTabs(state, false, ParsePictureNames(state, "p1"), tnComment);
  EXPECT_EQ(tabs.tabs[tabs.selected].page, tnGabarits);
  tabs = BuildElementTabs(state, false, ParsePictureNames(state, ""), tnComment);
  EXPECT_EQ(tabs.tabs[tabs.selected].page, tnTable);
  tabs = BuildElementTabs(state, true, ParsePictureNames(state, ""), tnFind);
  EXPECT_EQ(tabs.tabs[tabs.selected].page, tnFind);
}

TEST(PageSetTest, NotesTurnHashesAndPercentsIntoLineBreaks) {
  // "#", "%", a bare LF, a bare CR and CRLF all become CRLF.
  EXPECT_EQ(NotesFromCell("a#b%c"), "a\r\nb\r\nc");
  EXPECT_EQ(NotesFromCell("a\nb\rc\r\nd"), "a\r\nb\r\nc\r\nd");
  ElementState state;
  state.Stb.resize(3, 2);
  state.Stb.setCell(2, 1, "x#y");
  // The notes come from column 2 of the given row and are also kept in NotesText. Row 0's empty
  // cell gives an empty string.
  EXPECT_EQ(ShowNotes(state, 1), "x\r\ny");
  EXPECT_EQ(state.NotesText, "x\r\ny");
  EXPECT_EQ(ShowNotes(state, 0), "");
}

}  // namespace
}  // namespace chipdex
