#pragma once
// The windows of the element window's own and lower modules that it opens.
// The program hands them over as the element window is made; each but the
// data module is made when first asked for.

#include "shell/deferred_window.h"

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
  Deferred<TfmPrw2>& enlargedView;       // a picture page's picture enlarged
  Deferred<TFfunction>& functionSearch;  // Ctrl+F
  Deferred<TFdict>& dictionary;          // "Словарь"
  Deferred<TFanalog>& selection;         // "П&одбор по параметрам"
  Deferred<TFvordis>& distributorCatalogue;
  Deferred<TFPrice>& priceList;          // "&Прайс"
  Deferred<TfmSivera>& extraInfo;        // "Дополнительно"
  Deferred<TForm5>& firmText;            // the firm text over the whole screen
  Deferred<TForm6>& allFirmsQuestion;    // a chip without firms: all firms?
};

}  // namespace chipdex
