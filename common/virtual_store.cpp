/*
 * Builds the copy's path by string work alone, without asking the disk whether such a copy exists.
 */
#include "virtual_store.h"

namespace {

bool isLetter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isSeparator(char c)
{
  return c == '\\' || c == '/';
}

}

std::string virtualStoreCopyPath(const std::string& localAppData, const std::string& absolutePath)
{
  if (localAppData.empty() || absolutePath.size() < 4 || !isLetter(absolutePath[0]) || absolutePath[1] != ':' ||
      !isSeparator(absolutePath[2]))
    return "";
  std::string copy = localAppData;
  if (!isSeparator(copy.back()))
    copy += '\\';
  copy += "VirtualStore";
  // Index 2 drops the drive but keeps the separator after its colon.
  copy += absolutePath.substr(2);
  for (char& c : copy)
    if (c == '/')
      c = '\\';
  return copy;
}
