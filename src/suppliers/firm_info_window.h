#pragma once
// TfmSivera: the firm information window of one firm, its picture in a scroll
// box over the whole screen.

#include "suppliers/maximized_form.h"

namespace chipdex {

class PictureScrollBox;

class TfmSivera : public MaximizedForm {
  Q_OBJECT
 public:
  explicit TfmSivera(Program& program);

  // The creation step: scaled to the screen.
  void FormCreate();

  PictureScrollBox* ScrollBox1;

 protected:
  void FormActivate() override;
};

}  // namespace chipdex
