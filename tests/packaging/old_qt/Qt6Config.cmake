foreach(part IN LISTS Qt6_FIND_COMPONENTS)
  set(Qt6${part}_FOUND TRUE)
endforeach()
set(Qt6_FOUND TRUE)
