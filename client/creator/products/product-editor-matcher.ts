import { adminEditorMatcher } from '../shared/admin-editor-matcher';

/** digital-products/new and digital-products/edit/:productId under administration, as one route. */
export const productEditorMatcher = adminEditorMatcher('digital-products', 'productId');
