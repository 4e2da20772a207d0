#pragma once
// A permanence file opened for reading: the file and its reader, which must live together.

#include <string>
#include <utility>

#include "byte_source.h"
#include "permanence_reader.h"

namespace veltrix::formats {

class PermanenceFile {
  public:
    // Throws OpenError as FileByteSource does.
    PermanenceFile(const std::string& path, ReadOptions options, FileKinds kinds = FileKinds::ANY)
        : source_(path, kinds), reader_(source_.name(), source_, std::move(options)) {}

    PermanenceReader& reader() { return reader_; }

  private:
    FileByteSource source_;
    PermanenceReader reader_;
};

}  // namespace veltrix::formats
