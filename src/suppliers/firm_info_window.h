#pragma once
// TfmSivera: the firm information window of one firm, its picture in a scroll
// box over the whole screen.

#include "suppliers/maximized_form.h"

namespace chipdex {

class DataStore;
class PictureScrollBox;

class TfmSivera : public MaximizedForm {
  Q_OBJECT
 public:
  // The picture is read from the store's catalogue.
  TfmSivera(DataStore& store, FormTracker& forms);

  // The creation step: scaled to the screen.
  void FormCreate();

  PictureScrollBox* ScrollBox1;

 protected:
  void FormActivate() override;

 private:
  DataStore& store_;
};

}  // namespace chipdex
