# Writes the manual page of a program from its own --help, so the two never
# differ: the first line ("NAME - what it is") becomes the NAME section, the
# rest is kept line for line, as laid out for a terminal.
#   cmake -DPROGRAM=path -DNAME=vexlo-cli -DVERSION=0.1.0 -DDATE=2026-12-14 -DOUTPUT=vexlo-cli.1.gz -P help_to_man.cmake
foreach(variable PROGRAM NAME VERSION DATE OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "help_to_man.cmake needs -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help exited with ${status}")
endif()

string(FIND "${help}" "\n" first_end)
string(SUBSTRING "${help}" 0 ${first_end} title)
math(EXPR rest_begin "${first_end} + 1")
string(SUBSTRING "${help}" ${rest_begin} -1 body)
if(NOT title MATCHES "^${NAME} - .")
  message(FATAL_ERROR "The first line of ${NAME} --help must be \"${NAME} - what it is\", not \"${title}\"")
endif()

# roff: a backslash is \e, a minus sign \- (a plain - is a hyphen, which would
# break options copied from the page), and a line may not begin with . or '.
function(roff_escape text result)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

roff_escape("${title}" name_line)
roff_escape("${body}" body)
string(TOUPPER "${NAME}" upper_name)
roff_escape("${upper_name}" upper_name)
string(REGEX REPLACE "^\n+|\n+$" "" body "${body}")

file(WRITE "${OUTPUT}.tmp"
  ".TH \"${upper_name}\" \"1\" \"${DATE}\" \"Vexlo ${VERSION}\" \"User Commands\"\n"
  ".nh\n"
  ".SH NAME\n${name_line}\n"
  ".SH DESCRIPTION\n.nf\n${body}\n.fi\n")
execute_process(COMMAND gzip -9nc "${OUTPUT}.tmp" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
file(REMOVE "${OUTPUT}.tmp")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip of ${OUTPUT} failed")
endif()
