#pragma once

#include "net/Response.h"

// A typed answer: the server's envelope and one payload member "data". Every answer record of
// both servers is one of these, so the envelope's members and the payload's are read and
// written by the same rules everywhere.
template <class D, class Envelope = Response>
class DataResponse : public Envelope {
 public:
  using Data = D;

  D data;

  template <class V>
  void Fields(V& v) {
    Envelope::Fields(v);
    v("data", data);
  }
};
