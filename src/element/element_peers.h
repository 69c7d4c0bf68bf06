#pragma once
// The windows of the element window's own and lower modules that it opens.
// They are created after it, so the program hands them over once all exist.

namespace chipdex {

class TFanalog;
class TFdict;
class TFfunction;
class TForm2;
class TForm5;
class TForm6;
class TFPrice;
class TFvordis;
class TfmPrw2;
class TfmSivera;

struct ElementWindowPeers {
  TForm2& dataModule;          // the fonts the table and the element list draw with
  TfmPrw2& enlargedView;       // a picture page's picture enlarged
  TFfunction& functionSearch;  // Ctrl+F
  TFdict& dictionary;          // "Словарь"
  TFanalog& selection;         // "П&одбор по параметрам"
  TFvordis& distributorCatalogue;
  TFPrice& priceList;          // "&Прайс"
  TfmSivera& extraInfo;        // "Дополнительно"
  TForm5& firmText;            // the firm text over the whole screen
  TForm6& allFirmsQuestion;    // a chip without firms: all firms?
};

}  // namespace chipdex
