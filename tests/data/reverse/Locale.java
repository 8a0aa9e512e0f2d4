package java.util;

public final class Locale implements Cloneable, Serializable {
    public static final Locale ENGLISH = createConstant("en");

    public static Locale getDefault(Locale.Category category) {
        return null;
    }

    public enum Category {
        DISPLAY("user.language.display", "user.script.display"),
        FORMAT("user.language.format", "user.script.format");

        Category(String languageKey, String scriptKey) {
            this.languageKey = languageKey;
        }

        final String languageKey;
    }

    public static enum FilteringMode { AUTOSELECT_FILTERING, EXTENDED_FILTERING }

    private transient volatile int hashCodeValue;

    public String getLanguage() {
        return "";
    }
}
