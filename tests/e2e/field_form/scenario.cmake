# One field of each kind on a form: the date's automatic "/", the ticker's one letter behind its
# "-", a number replaced by its first digit, Right and Left leaving the field at its ends, an
# allowed-character field, a Y/N answer that ends when full, and the volume shown grouped.
suite_scenario(field_form PROGRAM fieldshow ARGS form)
